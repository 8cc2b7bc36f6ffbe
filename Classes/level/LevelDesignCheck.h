// Design warnings for a level file that loads: what the game silently drops or cannot use
// (warps without partner, expand directions the board clears, targets nothing on the boards
// can provide, an empty colour table, guided tutorial squares off the board, falling pieces
// that circle, guided moves that cannot be played, colour tables that keep matching by
// themselves). Each problem names its place in the file like the reader's problems; a colour
// table of fewer than three colours is an error: such a level never comes to rest.
#pragma once

#include "level/LevelInfo.h"
#include "level/LevelProblem.h"

// Appends the design problems of a loaded level to `out`.
void checkLevelDesign(const LevelInfo& level, LevelProblems& out);
