// Filmstrips of the effect layouts for checking their look: each layout drawn at six moments of
// its timeline on a board-coloured strip, from the same sprites and keyframes the game plays
// (keys interpolated linearly; eases are left out of the preview).
#pragma once

#include <string>

#include "Catalogue.h"

namespace art {

// Writes effects_<n>.png (ten layouts a page, one row each) into dir; false on a write error.
bool writeLayoutPreview(const Catalogue& catalogue, const std::string& dir);

}  // namespace art
