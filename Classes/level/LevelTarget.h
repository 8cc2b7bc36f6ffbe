// LevelTarget: the running progress of one collection target of a level attempt: its target
// code, the pieces still to collect, and the pieces not yet promised to a special piece or a
// plane that is on its way to hit them. A value type of three 32-bit integers.
#pragma once

#include <cstdint>

#include "level/CandyKind.h"

struct LevelTarget {
    int32_t code = 0;        // target code 1-34; anything else accepts nothing
    int32_t remaining = 0;   // pieces still to collect
    int32_t unreserved = 0;  // pieces not yet promised to a piece on its way
    int64_t added = 0;       // pieces the target grew by through add() (rules that add them)

    // True when a collected piece of this kind counts for the target.
    bool isAcceptable(const CandyKind& kind) const;
    // Also admits the pieces that release an accepted kind (used to steer special pieces).
    bool isAcceptableForTarget(const CandyKind& kind) const;

    // The pair forms are for targets made of two kinds together; no target is, so they refuse.
    bool isAcceptable(const CandyKind& first, const CandyKind& second) const;
    bool accept(const CandyKind& first, const CandyKind& second);
    bool reserve(const CandyKind& first, const CandyKind& second);

    // Counts one collected piece: remaining - 1 when some remain and the kind is acceptable.
    bool accept(const CandyKind& kind);
    // Promises one piece to a piece on its way: unreserved - 1 when some are unpromised.
    bool reserve(const CandyKind& kind);
    // The target grows by n pieces (remaining and unreserved) when the kind is acceptable.
    bool add(const CandyKind& kind, unsigned n);
};
