/*
 * Sets off a line piece according to its function, which the board may have changed from the plain
 * column sweep. Single sweeps, the crossed pair and the two bomb line forms each call their effect
 * with the piece's square and colour, then return how long the piece is kept. Fired statistics are
 * added per case, since the rules for counting differ.
 */
#include "candy/kinds/VerticalCandySprite.h"

#include "candy/effects/BombBlast.h"
#include "candy/effects/FiredStatistics.h"
#include "candy/effects/LineSweep.h"
#include "level/LevelStatistics.h"
#include "pro/SoundEffects.h"

namespace {

constexpr float kSweepSeconds = 0.5f;
constexpr float kBombLinesSeconds = 0.7f;

}  // namespace

bool VerticalCandySprite::isMatchable() const { return true; }

bool VerticalCandySprite::isMovable() const { return true; }

bool VerticalCandySprite::isEffectiveToNeighbors() const { return true; }

float VerticalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor) {
    Board* board = getBoard();
    if (!board || _function == FUNCTION_NONE) return 0.0f;
    const CandyColor color = getColor();
    switch (_function) {
    // This sweep adds nothing to the fired statistics, whatever the reason.
    case FUNCTION_CLEAR_ROW:  // turned by a column sweep that met it
        pro::playEffect(pro::SOUND_BREAK_LINE);
        effects::destroyHorizontally(*board, _row, _col, color, uid, REASON_LINE, onTile);
        return kSweepSeconds;
    // Both sweeps start from the same square and share the uid, but the pair counts as one fired
    // line.
    case FUNCTION_ROW_AND_COLUMN:
        pro::playEffect(pro::SOUND_BREAK_LINE);
        effects::destroyVertically(*board, _row, _col, color, uid, REASON_LINE, onTile);
        effects::destroyHorizontally(*board, _row, _col, color, uid, REASON_LINE, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_LINE);
        return kSweepSeconds;
    // Counted as a bomb and not as a line, for any reason; the same holds for the column form
    // below.
    case FUNCTION_BOMB_LINES_ROW:
        effects::destroyBombLinearH(*board, getPos(), color, uid, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBombLinesSeconds;
    case FUNCTION_BOMB_LINES_COLUMN:
        effects::destroyBombLinearV(*board, getPos(), color, uid, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBombLinesSeconds;
    // Takes every function without a case of its own; FUNCTION_NONE has already returned above.
    default:
        pro::playEffect(pro::SOUND_BREAK_LINE);
        effects::destroyVertically(*board, _row, _col, color, uid, REASON_LINE, onTile);
        // A plain line counts only when a match fired it, so one set off by another sweep is left
        // out.
        if (reason == REASON_MATCH) effects::countFired(board, LevelStatistics::ACTIVE_LINE);
        return kSweepSeconds;
    }
}
