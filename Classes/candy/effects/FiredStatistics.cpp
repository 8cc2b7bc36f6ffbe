/*
 * Adds a fired piece to its level's statistics, doing nothing without board or level.
 */
#include "candy/effects/FiredStatistics.h"

#include "board/Board.h"
#include "level/Level.h"

namespace effects {

void countFired(const Board* board, int slot) {
    if (board && board->_level) board->_level->statistics.countActiveElem(slot);
}

}  // namespace effects
