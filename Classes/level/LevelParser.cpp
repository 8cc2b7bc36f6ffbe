#include "level/LevelParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "level/LevelFileLimits.h"

LevelParseResult parseLevelText(std::string_view text) {
    LevelParseResult result;
    try {
        auto info = std::make_unique<LevelInfo>();
        if (info->initWithText(text, &result.problems)) result.info = std::move(info);
    } catch (const std::bad_alloc&) {
        result.info.reset();
        result.problems.push_back({ProblemSeverity::ERROR, "", "out of memory while reading the level"});
    }
    return result;
}

LevelParseResult parseLevelFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        LevelParseResult result;
        result.problems.push_back(
            {ProblemSeverity::ERROR, "", std::string("cannot open the file: ") + std::strerror(errno)});
        return result;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > LevelFileLimits::kMaxFileBytes) {
            LevelParseResult result;
            result.problems.push_back({ProblemSeverity::ERROR, "", "the file is larger than 4 MiB; not a level file"});
            return result;
        }
    }
    if (in.bad()) {
        LevelParseResult result;
        result.problems.push_back({ProblemSeverity::ERROR, "", "cannot read the file"});
        return result;
    }
    return parseLevelText(text);
}
