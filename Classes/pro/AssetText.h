// The one place where the game's level data is read from the asset folder: the catalogue and
// the level files come through here, so the file source can be switched in one spot.
#pragma once

#include <string>

namespace pro {

// Reads the whole asset at `path` (relative to the asset root, e.g. "level/1.txt") into `out`.
// False, with `out` empty, when the asset is missing or unreadable.
bool readAssetText(const std::string& path, std::string& out);

}  // namespace pro
