/*
 * Takes a piece from the pool only once the level is known to accept its kind, puts it in the
 * candy layer and destroys it within the same call.
 */
#include "candy/rules/TargetBarRelease.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "level/Level.h"

namespace piece_rules {

bool releaseToTargetBar(const CandySprite& giver, const CandyKind& kind, const sugar::Vec2* worldPos) {
    Board* board = giver.getBoard();
    BoardHost* host = board ? board->_layer : nullptr;
    if (!host || !board->_level || board->_level->getAcceptableTarget(kind, true) < 0) return false;
    CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(kind, board);
    if (!piece) return false;
    if (!host->addChildCandy(giver.getRow(), giver.getCol(), piece, board)) {
        // A piece the host did not accept goes back to its pool, and the caller gets false.
        SpawnManager::getInstance()->returnCandySprite(piece);
        return false;
    }
    if (worldPos) piece->setPosition(host->getCandyLayer()->convertToNodeSpace(*worldPos));
    // The destroy below must find no square on the piece, so row and column are cleared first.
    piece->setRowCol(-1, -1);
    piece->destroyImmediately(false, false);
    return true;
}

}  // namespace piece_rules
