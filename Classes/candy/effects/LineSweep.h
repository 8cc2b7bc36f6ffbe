// The sweeps of the line pieces: a row or a column cleared from a square outwards, one square
// every 0.05 s after a first 1/6 s. A line piece of the same direction met on the way is turned
// to sweep across (a horizontal piece in a row sweep clears its column), so sweeps never simply
// repeat themselves. The square the sweep starts from is not hit: the piece there is the one
// that fires.
#pragma once

#include "board/BoardTypes.h"
#include "level/CandyColor.h"

class Board;

namespace effects {

// Seconds until the square `steps` squares away from the start is hit.
float sweepDelay(int steps);

// Clears the row through (row, col): left to column 0, right while the column is below the
// board's colCount (the count of its bounding box, used as a column index). `color` picks the
// picture of the sweep; with `showEffect` false the sweep runs without one.
void destroyHorizontally(Board& board, int row, int col, CandyColor color, int uid, ExplosionReason reason,
                         bool onTile, bool showEffect = true);
// The same along the column: up to row 0, down while the row is below rowCount.
void destroyVertically(Board& board, int row, int col, CandyColor color, int uid, ExplosionReason reason,
                       bool onTile, bool showEffect = true);

}  // namespace effects
