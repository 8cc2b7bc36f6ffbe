// Contact sheets for checking shapes: the coloured pieces and their special forms on one board
// background, written three times - in colour, in greyscale, and as a player with red-green
// colour blindness (deuteranopia) sees them. Every row must still be told apart in the last two.
#pragma once

#include <string>

#include "Catalogue.h"

namespace art {

// Writes pieces.png, pieces_grey.png, pieces_deutan.png, board.png (every layer of a cell
// on a board) and ui.png (every screen picture) into dir; false on a write error.
bool writeContactSheets(const Catalogue& catalogue, const std::string& dir);

}  // namespace art
