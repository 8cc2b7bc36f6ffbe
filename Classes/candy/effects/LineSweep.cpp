#include "candy/effects/LineSweep.h"

#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/effects/AreaHit.h"
#include "candy/effects/EffectSupport.h"
#include "candy/kinds/ImageParts.h"
#include "pro/IntVec2.h"

namespace effects {

namespace {

constexpr float kFirstHitSeconds = 1.0f / 6.0f;
constexpr float kStepSeconds = 0.05f;
constexpr float kSweepScale = 75.0f / 75.0f;  // the sweep pictures are drawn for one cell
const char* const kSpineSweep = "spine/hengxiao.json";
const char* const kSpineSweepAnimation = "block_%d";
const char* const kLayoutSweep = "effect/explode_hori_new_frame.csb";

void showSweep(Board& board, int row, int col, CandyColor color, float rotationDegrees) {
    BoardHost* host = hostOf(board);
    if (!host) return;
    const sugar::Vec2 point = cellPoint(board, pro::IntVec2(row, col));
    if (SpawnManager::getInstance()->useSpineEffects) {
        host->showEffect(kSpineSweep, formatWithNumber(kSpineSweepAnimation, colorIndex(color)), point,
                         rotationDegrees, kSweepScale, nullptr);
    } else {
        host->showEffect(kLayoutSweep, std::string(), point, rotationDegrees, kSweepScale, nullptr);
    }
}

// One arm of a sweep: `steps` squares from (row, col) in the direction (dRow, dCol). A line piece
// of type `turned` on the way is given `turnedFunction`, so that it fires across this sweep.
// onTile follows the arm: once it has passed an uncovered TILE square, every later square of
// the arm is hit as on a tile.
void sweepArm(Board& board, int row, int col, int dRow, int dCol, int steps, CandyType turned, int turnedFunction,
              int uid, ExplosionReason reason, bool onTile, pro::TDirection side) {
    for (int i = 1; i <= steps && i <= pro::kBoardRows + pro::kBoardCols; ++i) {
        const int r = row + dRow * i;
        const int c = col + dCol * i;
        Cell* cell = board.getCell(r, c);
        if (!cell || !cell->enabled) continue;
        const bool covered = board.getTopmostCandy(r, c) != nullptr;
        CandySprite* piece = board.getCandy(r, c);
        // Only a piece the hit reaches changes its effect: under a cover the cover takes the hit,
        // and the piece must keep its own effect for later.
        if (piece && !covered && piece->getType() == turned && !piece->isDestroyed()) piece->setFunction(turnedFunction);
        hitSquare(board, r, c, sweepDelay(i), uid, reason, onTile, side);
        if (!covered && cell->getBottomTileFlag()) onTile = true;
    }
}

}  // namespace

float sweepDelay(int steps) { return static_cast<float>(steps) * kStepSeconds + kFirstHitSeconds; }

void destroyHorizontally(Board& board, int row, int col, CandyColor color, int uid, ExplosionReason reason,
                         bool onTile, bool showEffect) {
    if (!pro::isOnGrid(row, col)) return;
    if (showEffect) showSweep(board, row, col, color, 0.0f);
    sweepArm(board, row, col, 0, -1, col, CandyType::HORIZONTAL, FUNCTION_CLEAR_COLUMN, uid, reason, onTile,
             pro::TDIR_HORIZONTAL);
    sweepArm(board, row, col, 0, 1, board.colCount - 1 - col, CandyType::HORIZONTAL, FUNCTION_CLEAR_COLUMN, uid,
             reason, onTile, pro::TDIR_HORIZONTAL);
}

void destroyVertically(Board& board, int row, int col, CandyColor color, int uid, ExplosionReason reason,
                       bool onTile, bool showEffect) {
    if (!pro::isOnGrid(row, col)) return;
    if (showEffect) showSweep(board, row, col, color, 90.0f);
    sweepArm(board, row, col, -1, 0, row, CandyType::VERTICAL, FUNCTION_CLEAR_ROW, uid, reason, onTile,
             pro::TDIR_VERTICAL);
    sweepArm(board, row, col, 1, 0, board.rowCount - 1 - row, CandyType::VERTICAL, FUNCTION_CLEAR_ROW, uid, reason,
             onTile, pro::TDIR_VERTICAL);
}

}  // namespace effects
