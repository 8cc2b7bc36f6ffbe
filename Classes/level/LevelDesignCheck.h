// Design warnings for a level file that loads: what the game silently drops or cannot use
// (warps without partner, expand directions the board clears, targets nothing on the boards
// can provide, an empty colour table, guided tutorial squares off the board, falling pieces
// that circle). Each warning names its place in the file like the reader's problems.
#pragma once

#include "level/LevelInfo.h"
#include "level/LevelProblem.h"

// Appends the design warnings of a loaded level to `out`.
void checkLevelDesign(const LevelInfo& level, LevelProblems& out);
