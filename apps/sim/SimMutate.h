// Seeded mutations of a level file for the soak run: the same level text and seed always give
// the same mutated level. A mutation changes what the level's squares hold (pieces, covers,
// floors, blockers, ground), how pieces fall (gravity, warps, conveyors, missing squares), the
// colour table and the number of boards (1-3), always within what a level file may say, so
// the reader accepts most of them; the ones it refuses are simply skipped by the caller. The
// level's tutorial steps are dropped: they describe the board as it was drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The mutated level as text, or none when `levelText` is no level object with boards.
std::optional<std::string> mutateLevelText(std::string_view levelText, unsigned seed);
