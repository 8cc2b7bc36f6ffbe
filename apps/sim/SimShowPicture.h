// `match3-sim show --png`: the same board drawn by the game's own renderer. The game binary
// beside the simulator plays the level file with the same seed and moves through its scripted
// driver and shoots the frame; without a display it runs under xvfb-run when that is installed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimLevelFile.h"
#include "sim/SimMove.h"

// The driver script that plays the moves on the level file and shoots `pngFile`.
std::string simShowScript(const std::string& levelPath, const std::vector<SimMove>& moves, const std::string& pngFile);

// Writes the picture; 0 when it was written, 2 (with one line on `err`) when the game binary,
// a display or the file could not be had.
int simShowPng(const SimLevelFile& file, unsigned seed, const std::vector<SimMove>& moves, const std::string& pngFile,
               std::ostream& err);
