/*
 * Turns one hit of an area effect into two delayed ones with the same delay and uid, first on the
 * main piece, then on the square itself.
 */
#include "candy/effects/AreaHit.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"

namespace effects {

bool hitSquare(Board& board, int row, int col, float delaySeconds, int uid, ExplosionReason reason, bool onTile,
               pro::TDirection side) {
    Cell* cell = board.getCell(row, col);
    if (!cell || !cell->enabled) return false;
    // An empty square skips this and still gets its own hit.
    if (CandySprite* piece = board.getCandy(row, col)) {
        piece->destroyDelay(delaySeconds, uid, reason, kAreaHitScore, onTile, CandyColor::NONE);
    }
    cell->destroyDelay(delaySeconds, uid, onTile, side);
    return true;
}

}  // namespace effects
