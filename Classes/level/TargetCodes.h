// Level target codes 1-34: which pieces count for a target. LevelTarget answers its
// isAcceptable / isAcceptableForTarget with isAcceptableForTargetCode / isAcceptableForTarget.
// The second test also admits the pieces that release an accepted kind (key bag -> key,
// vault -> gold bar, bookshelf -> book), which the board uses to steer special pieces to them.
#pragma once

#include "level/CandyKind.h"

inline constexpr int kMaxLevelTargets = 4;  // target slots of a level

// True when a collected piece of this kind counts for the target; false for unknown codes.
// Codes 1-6 take plain candies of colour = code, 11 and 12 drops of extra 1 and 2, 18 crowns
// in any state; the others compare the type only.
bool isAcceptableForTargetCode(int code, const CandyKind& kind);

// Like isAcceptableForTargetCode, but also true for the releasing pieces: a key bag for keys
// (16), a vault for gold bars (26), a bookshelf for books (28). For crowns (18) it replaces the
// first test: only a crown in state 0 (extra 0) is admitted.
bool isAcceptableForTarget(int code, const CandyKind& kind);

namespace TargetCodes {

inline constexpr int kMinCode = 1;
inline constexpr int kMaxCode = 34;

constexpr bool isValid(int code) { return code >= kMinCode && code <= kMaxCode; }

// The candy type a target collects; CandyType::NONE for unknown codes. Codes 1-6 give COLOR,
// code 7 (both line pieces) gives HORIZONTAL.
CandyType getCollectedType(int code);

// The piece that releases the target's kind when it breaks (KEYBAG, VAULT, BOOKSHELF), or
// CandyType::NONE when the kind is placed on the board directly or the code is unknown.
CandyType getReleaserType(int code);

// Short name for tools ("red", "line", "drop1", "wooden_box", ...); "?" for unknown codes.
const char* getName(int code);

}  // namespace TargetCodes
