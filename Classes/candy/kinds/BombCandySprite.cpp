/*
 * Chooses a blast by the bomb's function, starts it from the bomb's own square under the uid of
 * the hit that set it off, and returns the seconds that blast takes. The picture follows the
 * piece's colour through a single part of the animation.
 */
#include "candy/kinds/BombCandySprite.h"

#include "candy/effects/BombBlast.h"
#include "candy/effects/FiredStatistics.h"
#include "candy/kinds/ImageParts.h"
#include "level/LevelStatistics.h"

namespace {

constexpr float kBlastSeconds = 0.5f;
constexpr float kBombLinesSeconds = 0.7f;

}  // namespace

bool BombCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // The argument is const, so extra is cleared in a copy before the base class gets it.
    CandyKind fresh = kind;
    fresh.extra = 0;
    return CandySprite::initWithKind(fresh, board);
}

bool BombCandySprite::isMatchable() const { return true; }

bool BombCandySprite::isMovable() const { return true; }

bool BombCandySprite::isEffectiveToNeighbors() const { return true; }

void BombCandySprite::updateImage() {
    CandySprite::updateImage();
    // A colourless bomb shows the sweet of the first colour.
    const int index = isPieceColor(getColor()) ? toInt(getColor()) - 1 : 0;
    // Colour values start at 1 and picture numbers at 0, so colour 3 shows block_bomb_2.png.
    setPartFrame(getImage(), {"candy"},
                 formatWithNumber("images/plist/img_candy/block_bomb_%d.png", index));
}

float BombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor) {
    Board* board = getBoard();
    if (!board || _function == FUNCTION_NONE) return 0.0f;
    switch (_function) {
    case FUNCTION_BIG_BOMB:
        effects::destroyBigBomb(*board, getPos(), getColor(), uid, REASON_LINE, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBlastSeconds;
    case FUNCTION_BOMB_LINES_ROW:
        effects::destroyBombLinearH(*board, getPos(), getColor(), uid, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBombLinesSeconds;
    case FUNCTION_BOMB_LINES_COLUMN:
        effects::destroyBombLinearV(*board, getPos(), getColor(), uid, onTile);
        effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBombLinesSeconds;
    default:
        effects::destroyBomb(*board, getPos(), uid, REASON_LINE, onTile);
        // The combined blasts above count as fired whatever the reason; a plain bomb counts here
        // only when a match takes it.
        if (reason == REASON_MATCH) effects::countFired(board, LevelStatistics::ACTIVE_BOMB);
        return kBlastSeconds;
    }
}
