/*
 * Turns a bomb going off into hits on the squares around it. The two blasts loop over offsets from
 * the bomb's square and call hitSquare at once with a delay, leaving squares off the grid or
 * disabled to that function. The two line variants share bombLines, which waits on the host's
 * clock and then starts whole row and column sweeps. They differ only in which group starts first.
 */
#include "candy/effects/BombBlast.h"

#include <algorithm>
#include <cstdlib>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/effects/AreaHit.h"
#include "candy/effects/EffectSupport.h"
#include "candy/effects/LineSweep.h"
#include "pro/SoundEffects.h"

namespace effects {

namespace {

constexpr float kBlastSeconds = 0.35f;
constexpr float kBigBlastSeconds = 0.3f;      // the first ring ...
constexpr float kBigBlastRingSeconds = 0.05f;  // ... and this much later for every ring further out
constexpr int kBigBlastRings = 3;
constexpr float kBigBlastScale = 2.0f;        // the blast picture at double size
constexpr float kBombLinesPauseSeconds = 0.4f;
const char* const kBlastEffect = "effect/explode_bomb_frame.csb";

// The delayed count goes up before the wait and comes down in the timed work, so the two must stay
// paired. Without a host the work runs at once and the count is level again on return.
void bombLines(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile, bool rowsFirst) {
    pro::playEffect(pro::SOUND_BREAK_LINE3);
    ++board._delayedCount;
    Board* target = &board;
    // The square and the other values are captured by copy because the work can run after this
    // call has returned; the board is held by pointer and must still exist then.
    afterSeconds(board, kBombLinesPauseSeconds, [target, square, color, uid, onTile, rowsFirst] {
        auto rows = [&] {
            // At row 0 this starts with row -1, which destroyHorizontally turns away as off the
            // grid.
            for (int row = square.x - 1; row <= square.x + 1; ++row)
                destroyHorizontally(*target, row, square.y, color, uid, REASON_LINE, onTile, true);
        };
        auto columns = [&] {
            for (int col = square.y - 1; col <= square.y + 1; ++col)
                destroyVertically(*target, square.x, col, color, uid, REASON_LINE, onTile, true);
        };
        if (rowsFirst) {
            rows();
            columns();
        } else {
            columns();
            rows();
        }
        // Given back after all the sweeps have been started.
        --target->_delayedCount;
    });
}

}  // namespace

void destroyBomb(Board& board, const pro::IntVec2& square, int uid, ExplosionReason reason, bool onTile) {
    pro::playEffect(pro::SOUND_BREAK_BOMB);
    if (BoardHost* host = hostOf(board)) host->showEffect(kBlastEffect, cellPoint(board, square), 1.0f);
    for (int dRow = -2; dRow <= 2; ++dRow) {
        for (int dCol = -2; dCol <= 2; ++dCol) {
            const int distance = std::abs(dRow) + std::abs(dCol);
            // Drops the bomb's own square and the corners: offset (1, 1) has distance 2 and is
            // hit, (2, 1) has distance 3 and is not.
            if (distance < 1 || distance > 2) continue;
            hitSquare(board, square.x + dRow, square.y + dCol, kBlastSeconds, uid, reason, onTile, pro::TDIR_ALL);
        }
    }
}

void destroyBigBomb(Board& board, const pro::IntVec2& square, CandyColor color, int uid, ExplosionReason reason,
                    bool onTile) {
    pro::playEffect(pro::SOUND_BREAK_BOMB);
    // A colourless bomb shows the sweet of the first colour, as on the board.
    showPooledOnce(board, EFFECT_BOMB_EXPLODE, isPieceColor(color) ? color : CandyColor(1), square, kBigBlastScale);
    for (int dRow = -kBigBlastRings; dRow <= kBigBlastRings; ++dRow) {
        for (int dCol = -kBigBlastRings; dCol <= kBigBlastRings; ++dCol) {
            // The larger offset gives the ring, so (-3, 1) lies in ring 3 and is hit after 0.3 + 3
            // * 0.05 = 0.45 s.
            const int ring = std::max(std::abs(dRow), std::abs(dCol));
            if (ring == 0) continue;
            hitSquare(board, square.x + dRow, square.y + dCol,
                      kBigBlastSeconds + kBigBlastRingSeconds * static_cast<float>(ring), uid, reason, onTile,
                      pro::TDIR_ALL);
        }
    }
}

void destroyBombLinearH(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile) {
    bombLines(board, square, color, uid, onTile, true);
}

void destroyBombLinearV(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile) {
    bombLines(board, square, color, uid, onTile, false);
}

}  // namespace effects
