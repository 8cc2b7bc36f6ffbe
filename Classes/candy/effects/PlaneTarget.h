// Where a flying plane lands: the square whose hit helps the level's targets most, never one that
// another plane in flight is already heading for while any other choice remains. The squares of
// planes in flight are kept in one list of the attempt running on the thread (a plane adds its
// square at take-off and takes it back when it lands or is taken off the screen; a new attempt
// starts with it empty).
#pragma once

#include "pro/IntVec2.h"
#include "pro/List.h"

class Board;

namespace effects {

// Squares some flying plane is heading for (one entry per plane; a square may appear twice).
pro::List<pro::IntVec2>& getTargetedSquares();

// The landing square for a plane on the board: by weight band (2.0, 1.9, 1.2, 1.1, 1.0, 0.1,
// 0.0) among the squares the board rates, uniformly within the best band and skipping targeted
// squares; then any standing explodable piece that is not targeted; then any enabled square that
// is empty or explodable, targeted or not. MINUS_ONE when there is none at all.
pro::IntVec2 findTarget(Board& board, bool onTile);

}  // namespace effects
