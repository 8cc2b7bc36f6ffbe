// `match3-sim show`: the board of an attempt after some moves as a text picture, four
// characters a cell: the floor (tile, jelly, ice cookie, ground), the piece in two characters
// (its colour's letter and a mark for specials, or a short name for other pieces) and the
// cover (ice, ropes, chain). In colour on a terminal, plain letters otherwise.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimArgs.h"
#include "sim/SimLevelFile.h"
#include "sim/SimMove.h"
#include "sim/SimSnapshot.h"

// The picture of the cells, one line per row, with a header of column numbers and a row number
// before each row; ANSI colours when `color` is set.
std::string simBoardPicture(const SimCells& cells, bool color);

// The legend printed under the picture.
const char* simPictureLegend();

// Plays the moves with the seed and prints the state and the picture. The exit status is that of
// `play`: 1 when the attempt got stuck, 2 when the level cannot be played.
int runSimShow(const SimArgs& args, const SimLevelFile& file, const std::vector<SimMove>& moves, bool color,
               std::ostream& out, std::ostream& err);

// True when `out` is the standard output and that is a terminal.
bool simIsTerminal(std::ostream& out);
