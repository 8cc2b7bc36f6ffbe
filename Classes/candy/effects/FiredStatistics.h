// Counting a special piece that fires in the level's statistics (the "fired" counters sent with
// the end-of-attempt report). Each piece kind decides which of its firings count; this only
// reaches the counter of the board's level. Nothing here affects play.
#pragma once

class Board;

namespace effects {

// activeElems[slot] + 1 on the board's level (LevelStatistics::ACTIVE_*); nothing without one.
void countFired(const Board* board, int slot);

}  // namespace effects
