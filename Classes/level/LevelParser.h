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

// Reads a whole file of the file system (at most the size limit of a level file). False with
// `error` set ("cannot open the file: ...") when it cannot be read.
bool readLevelFileText(const std::string& filePath, std::string& text, std::string& error);

// Gives every problem that has a path and no place yet the line and column of that path in
// `text` (for problems added after parsing, such as design warnings).
void locateLevelProblems(std::string_view text, LevelProblems& problems);

// Reads and parses a file of the file system (the checker's input).
LevelParseResult parseLevelFile(const std::string& filePath);

// Reads and parses an asset of the game ("level/12.txt") through the game's asset reader.
LevelParseResult parseLevelAsset(const std::string& assetPath);
