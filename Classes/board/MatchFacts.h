// The facts of one square that the cascade scan's match search reads, packed in one number:
// whether the cell is there, plays and is free of frozen and chained locks, and whether its
// middle piece is there, stands, matches at all, and its colour. Inline, as the scan reads every
// square of a changed board on each frame (see MatchScores).
#pragma once

#include <cstdint>

#include "board/Cell.h"
#include "board/CellFlags.h"
#include "board/PieceFacts.h"

namespace match_facts {

constexpr uint64_t kHasPiece = 1u << 0;
constexpr uint64_t kStanding = 1u << 1;
constexpr uint64_t kMatchable = 1u << 2;
constexpr uint64_t kHasCell = 1u << 3;
constexpr uint64_t kEnabled = 1u << 4;
constexpr uint64_t kLocked = 1u << 5;   // a frozen or chained cover holds the square
constexpr uint64_t kClaimed = 1u << 6;  // the piece belongs to a group (only squareFactsWithClaim)
constexpr int kColorShift = 32;         // the colour's full value in the upper half
// What travels with the piece when two pieces change places, and what stays with the cell.
constexpr uint64_t kPieceFacts = kHasPiece | kStanding | kMatchable | kClaimed | ~uint64_t{0} << kColorShift;
constexpr uint64_t kCellFacts = kHasCell | kEnabled | kLocked;

// `cellFlags` are the square's cell_flags (board/CellFlags.h), `piece` its middle piece's facts.
inline uint64_t squareFacts(uint8_t cellFlags, const PieceFacts& piece) {
    uint64_t facts = 0;
    if (piece.there()) {
        facts = kHasPiece | (piece.standing() ? kStanding : 0) |
                (piece.bits & PieceFacts::kMatchable ? kMatchable : 0) |
                static_cast<uint64_t>(static_cast<uint32_t>(piece.color)) << kColorShift;
    }
    if (cellFlags & cell_flags::kThere) {
        facts |= kHasCell | (cellFlags & cell_flags::kEnabled ? kEnabled : 0) |
                 (cellFlags & cell_flags::kExplodeLocked ? kLocked : 0);
    }
    return facts;
}

// Either pointer may be null.
inline uint64_t squareFacts(const Cell* cell, const CandySprite* candy) {
    return squareFacts(cell_flags::of(cell), PieceFacts::of(candy));
}

// The facts with the piece's claim, for searches that run while groups may hold pieces.
inline uint64_t squareFactsWithClaim(uint8_t cellFlags, const PieceFacts& piece) {
    return squareFacts(cellFlags, piece) | (piece.bits & PieceFacts::kReserved ? kClaimed : 0);
}

}  // namespace match_facts
