// A level file for the simulator: read from disk (any path, not only the catalogue), checked
// by the level reader, and kept as text and as read, so that every attempt builds its level
// afresh from a copy of what was read instead of reading the text again. A file the reader
// refuses gives one line naming the problem and its place.
#pragma once

#include <memory>
#include <string>

class LevelInfo;

// The level as the reader made it from `text`.
struct SimParsedLevel {
    std::string text;
    std::unique_ptr<const LevelInfo> info;
    SimParsedLevel(std::string t, std::unique_ptr<const LevelInfo> i);
    ~SimParsedLevel();
};

// A level file read from disk and accepted by the level reader.
struct SimLevelFile {
    std::string path;
    std::string text;
    int index = 1;  // the level's number: N for a file named N.txt, else 1
    int timeLimit = 0;  // seconds of a timed level ("time"); 0 for a level limited by moves
    // What the reader made of the text when the file was loaded (shared by the copies of the
    // file and read by every attempt thread, never changed).
    std::shared_ptr<const SimParsedLevel> parsed;

    // The level read from `text`, or null when there is none or the text changed since.
    const LevelInfo* parsedInfo() const;
};

// Reads and checks the file; on refusal false with `error` = one line naming the problem and
// its place ("FILE: boards[0].map[3]: expected 9 entries").
bool loadSimLevelFile(const std::string& path, SimLevelFile& out, std::string& error);
// The same for text already read; `name` stands for the file in messages ("-" for standard input).
bool loadSimLevelText(const std::string& name, std::string text, SimLevelFile& out, std::string& error);
