/*
 * Turns level text or a file on disk into a result with either a level or the reasons for refusal.
 * A file is read whole under a size limit, then takes the same path as text: parse, then locate
 * the problems. Locating comes last because it searches the original text for each problem's path.
 */
#include "level/LevelParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "level/JsonLocate.h"
#include "level/LevelFileLimits.h"

namespace {

// Each lookup walks the text from its start; a file with thousands of problems gets places for
// the first ones only, so that a broken 4 MiB file is still reported in bounded time.
constexpr size_t kMaxLocatedProblems = 500;

}  // namespace

void locateLevelProblems(std::string_view text, LevelProblems& problems) {
    size_t located = 0;
    for (LevelProblem& p : problems) {
        // Problems already placed or without a path are skipped before the count, so they use up
        // none of the limit.
        if (p.line > 0 || p.path.empty()) continue;
        if (++located > kMaxLocatedProblems) break;
        if (const std::optional<size_t> offset = locateJsonPath(text, p.path)) {
            const TextPlace place = placeOfOffset(text, *offset);
            p.line = place.line;
            p.column = place.column;
        }
    }
}

LevelParseResult parseLevelText(std::string_view text) {
    LevelParseResult result;
    try {
        auto info = std::make_unique<LevelInfo>();
        if (info->initWithText(text, &result.problems)) result.info = std::move(info);
        locateLevelProblems(text, result.problems);
    } catch (const std::bad_alloc&) {
        // Memory can run out while locating, after the level was stored; the reset keeps an error
        // from arriving with a loadable level.
        result.info.reset();
        result.problems.push_back({ProblemSeverity::ERROR, "", "out of memory while reading the level"});
    }
    return result;
}

bool readLevelFileText(const std::string& filePath, std::string& text, std::string& error) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[4096];
    // A short last read fails but still delivers bytes, which gcount reveals: 5000 bytes arrive as
    // 4096, then 904, and the next read ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after every chunk, so an oversized file stops at most 4096 bytes past the limit.
        if (text.size() > LevelFileLimits::kMaxFileBytes) {
            error = "the file is larger than 4 MiB; not a level file";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

LevelParseResult parseLevelFile(const std::string& filePath) {
    std::string text;
    std::string error;
    if (!readLevelFileText(filePath, text, error)) {
        LevelParseResult result;
        result.problems.push_back({ProblemSeverity::ERROR, "", error});
        return result;
    }
    return parseLevelText(text);
}
