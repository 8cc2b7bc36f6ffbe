// What the board's per-frame scans read of the middle piece of one square: its state, kind,
// colour, claim and the answers of the queries that hold for its whole life. The board keeps
// one per square (Board::getPieceFacts), written whenever the slot changes and whenever the
// piece tells the board of a change, so that a scan over every square reads one small array
// instead of 90 pieces scattered over the heap (and calls none of their virtual queries).
#pragma once

#include <cstdint>

#include "board/BoardTypes.h"

class CandySprite;

struct PieceFacts {
    static constexpr uint32_t kThere = 1u << 0;
    static constexpr uint32_t kReserved = 1u << 1;
    static constexpr uint32_t kMatchable = 1u << 2;
    static constexpr uint32_t kMovable = 1u << 3;
    static constexpr uint32_t kSinglyExplodable = 1u << 4;

    int32_t state = STATE_DETACHED;  // an empty square: detached, no kind, no colour, no bits
    int32_t type = 0;                // the type's value
    int32_t color = 0;               // the colour's value
    uint32_t bits = 0;

    bool there() const { return (bits & kThere) != 0; }
    // As CandySprite::isStanding; false for an empty square.
    bool standing() const { return state == STATE_SETTLING || state == STATE_IDLE; }
    bool operator==(const PieceFacts&) const = default;

    // Null gives an empty square. Matchable, movable and singly explodable depend on the piece's
    // class alone, so they stay right for as long as the piece does.
    static PieceFacts of(const CandySprite* candy);
};
