/*
 * Raises or lowers a square's lock counters for a cover, then tells the board that the square
 * changed.
 */
#include "candy/rules/CoverLocks.h"

#include "board/Board.h"
#include "board/Cell.h"

namespace piece_rules {

namespace {

void change(int& counter, int amount) {
    counter += amount;
    // Giving back 3 from a counter at 1 leaves 0, not -2, so a later cover's lock still registers.
    if (counter < 0) counter = 0;
}

}  // namespace

void changeLocks(Cell* cell, const CoverLocks& locks, int amount) {
    if (!cell) return;
    if (locks.explode) change(cell->_explodeLock, amount);
    if (locks.move) change(cell->_moveLock, amount);
    if (locks.swap) change(cell->_swapLock, amount);
    if (cell->_board) cell->_board->noteCellChange(cell);
}

}  // namespace piece_rules
