/*
 * Ties the squares of a big piece together: hits travel from a covered square to the master, and
 * removal travels from the master to the covered squares.
 */
#include "candy/rules/BigPieceParts.h"

#include "board/Board.h"
#include "candy/BigCandySprite.h"

namespace piece_rules {

bool passHitToMaster(BigCandySprite& part, int uid, ExplosionReason reason, int score, bool onTile,
                     CandyColor color) {
    if (part.isMaster()) return false;
    // The pending hit is used up first: the master's reaction may take this instance away.
    part.processDelayedDestroy();
    if (BigCandySprite* master = part.getMaster()) master->destroy(uid, reason, score, onTile, color);
    return true;
}

void removeCoveredParts(BigCandySprite& master) {
    Board* board = master.getBoard();
    if (!board) return;
    const pro::IntVec2 size = master.getCandySize();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            // Offset 0, 0 is the master's own square; its removal is left to the caller.
            if (i == 0 && j == 0) continue;
            auto* part = dynamic_cast<BigCandySprite*>(board->getCandy(master.getRow() + i, master.getCol() + j));
            // The cast gives null for other kinds of piece, and the master test spares a different
            // big piece standing on the span.
            if (part && part != &master && part->getMaster() == &master) part->destroyImmediately(true, true);
        }
    }
}

}  // namespace piece_rules
