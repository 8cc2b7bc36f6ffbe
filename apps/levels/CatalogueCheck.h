// Checking a level catalogue ("levels.txt"): a JSON object whose "levels" array has one entry
// per level, so its length is the number of levels the game offers. Level N is the file N.txt
// beside it; a level the catalogue counts but the folder lacks cannot be played, and a file
// beyond the count is never reached. Problems carry their place like a level file's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "level/LevelProblem.h"

inline constexpr const char* kCatalogueFileName = "levels.txt";

struct CatalogueReport {
    int levelCount = 0;      // length of "levels"
    LevelProblems problems;  // errors and warnings, with line and column where known
};

// Checks the catalogue's text; when `folder` is not empty, also that folder/1.txt ...
// folder/N.txt exist and that no numbered level file lies beyond N.
CatalogueReport checkCatalogueText(std::string_view text, const std::filesystem::path& folder);

// The level number of a file name "N.txt" (N from 1, no leading zero), else 0.
int levelNumberOfFileName(const std::string& name);
