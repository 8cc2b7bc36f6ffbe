/*
 * Sets off a rainbow as a sweep of the whole board or of one colour, and turns down hits of other
 * kinds. The colour sweep reads the stored target colour, so setTargetColor has to come before the
 * hit.
 */
#include "candy/kinds/RainbowCandySprite.h"

#include "candy/effects/FiredStatistics.h"
#include "candy/effects/RainbowSweep.h"
#include "level/LevelStatistics.h"

bool RainbowCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // Reset on each init, so a target set earlier does not carry over.
    _targetColor = CandyColor::NONE;
    return CandySprite::initWithKind(kind, board);
}

bool RainbowCandySprite::isMatchable() const { return true; }

bool RainbowCandySprite::isMovable() const { return true; }

bool RainbowCandySprite::isEffectiveToNeighbors() const { return true; }

float RainbowCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor) {
    if (reason != REASON_MATCH && reason != REASON_BOOSTER) return -1.0f;
    Board* board = getBoard();
    if (!board || _function == FUNCTION_NONE) return 0.0f;
    if (_function == FUNCTION_CLEAR_BOARD) {
        effects::destroyBigRainbow(*board, getPos(), this, uid, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_RAINBOW);
        return effects::kBoardSweepSeconds;
    }
    effects::destroyRainbow(*board, getPos(), _targetColor, _function, uid, onTile);
    // A booster's colour sweep is not counted, while the board sweep above counts for either
    // reason.
    if (reason == REASON_MATCH) effects::countFired(board, LevelStatistics::ACTIVE_RAINBOW);
    return effects::kColorSweepSeconds;
}
