// What the board's per-frame scans read of one cell, packed in one byte: whether the cell is
// there, whether it plays, and which cover locks hold it. The board keeps one byte per square
// (Board::getCellFlags), so a scan over every square reads one small array instead of 90 cells
// scattered over the heap; Board::noteCellChange brings a square's byte up to date.
#pragma once

#include <cstdint>

#include "board/Cell.h"

namespace cell_flags {

constexpr uint8_t kThere = 1u << 0;
constexpr uint8_t kEnabled = 1u << 1;
constexpr uint8_t kMoveLocked = 1u << 2;     // a cover holds the piece in place
constexpr uint8_t kSwapLocked = 1u << 3;     // a cover forbids swapping
constexpr uint8_t kExplodeLocked = 1u << 4;  // a frozen or chained cover forbids matching

// Null gives 0.
inline uint8_t of(const Cell* cell) {
    if (!cell) return 0;
    return static_cast<uint8_t>(kThere | (cell->enabled ? kEnabled : 0) | (cell->_moveLock >= 1 ? kMoveLocked : 0) |
                                (cell->_swapLock >= 1 ? kSwapLocked : 0) |
                                (cell->_explodeLock > 0 ? kExplodeLocked : 0));
}

}  // namespace cell_flags
