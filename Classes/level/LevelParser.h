// Reading a level file into a LevelInfo as one result value: the level when the file can be
// loaded, and every problem found (errors and warnings) with its place in the file. Nothing
// here throws; an unreadable or malformed file is a result without a level.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "level/LevelInfo.h"
#include "level/LevelProblem.h"

struct LevelParseResult {
    std::unique_ptr<LevelInfo> info;  // null when the file is not loadable
    LevelProblems problems;           // in file order; errors only when info is null

    bool isLoadable() const { return info != nullptr; }
};

// Parses the text of a level file.
LevelParseResult parseLevelText(std::string_view text);

// Reads and parses a file of the file system (the checker's input).
LevelParseResult parseLevelFile(const std::string& filePath);

// Reads and parses an asset of the game ("level/12.txt") through the game's asset reader.
LevelParseResult parseLevelAsset(const std::string& assetPath);
