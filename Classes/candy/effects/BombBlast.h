// The bomb's effects: the blast (the 12 squares within two steps), the big blast of two bombs
// (the 7 x 7 square around the bomb, outer rings later) and the bomb lines of a bomb with a line
// piece (three rows and three columns swept after a short pause). The bomb's own square is never
// hit again: the bomb there is the piece that goes off.
#pragma once

#include "board/BoardTypes.h"
#include "level/CandyColor.h"
#include "pro/IntVec2.h"

class Board;

namespace effects {

// Every square at Manhattan distance 1 or 2, hit after 0.35 s from all sides.
void destroyBomb(Board& board, const pro::IntVec2& square, int uid, ExplosionReason reason, bool onTile);
// Every square at Chebyshev distance d = 1, 2 or 3, hit after 0.3 + 0.05 d s from all sides.
void destroyBigBomb(Board& board, const pro::IntVec2& square, CandyColor color, int uid, ExplosionReason reason,
                    bool onTile);
// After 0.4 s (the board's delayed count held meanwhile): row sweeps on the rows above, through
// and below the square and column sweeps on the columns left of, through and right of it, each
// from the square's own line. H sweeps the rows first, V the columns.
void destroyBombLinearH(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile);
void destroyBombLinearV(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile);

}  // namespace effects
