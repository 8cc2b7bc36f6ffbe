/*
 * Loads a level for the simulator and fills a SimLevelFile only once the level parser accepts the
 * text and finds a board in it. Loading from disk only adds the reading and then joins the path
 * for text in memory, so both share the same checks and message form. A failure returns false with
 * a message and leaves the output as it was.
 */
#include "sim/SimLevelFile.h"

#include <utility>

#include "level/LevelFileLimits.h"
#include "level/LevelInfo.h"
#include "level/LevelParser.h"

namespace {

// "12.txt" -> 12; any other name -> 1.
int levelNumberOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Five characters leave one digit before ".txt" and ten leave six, so the number stays at or
    // below 999999 and cannot overflow an int.
    if (name.size() < 5 || name.size() > 10 || name.compare(name.size() - 4, 4, ".txt") != 0) return 1;
    int number = 0;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 1;
        number = number * 10 + (name[i] - '0');
    }
    return number > 0 ? number : 1;
}

}  // namespace

SimParsedLevel::SimParsedLevel(std::string t, std::unique_ptr<const LevelInfo> i)
    : text(std::move(t)), info(std::move(i)) {}

// Defined here, where LevelInfo is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
SimParsedLevel::~SimParsedLevel() = default;

// The pointer is borrowed from `parsed` and lives only as long as some copy of that shared pointer
// does.
const LevelInfo* SimLevelFile::parsedInfo() const {
    // The text is public and may be changed after the load: the parse then no longer holds.
    return parsed && parsed->info && parsed->text == text ? parsed->info.get() : nullptr;
}

bool loadSimLevelFile(const std::string& path, SimLevelFile& out, std::string& error) {
    std::string text;
    std::string why;
    if (!readLevelFileText(path, text, why)) {
        // The simulator's own words for the two common cases.
        if (why.rfind("cannot open", 0) == 0) why = "cannot open the level file";
        if (why == "cannot read the file") why = "cannot read the level file";
        error = path + ": " + why;
        return false;
    }
    return loadSimLevelText(path, std::move(text), out, error);
}

bool loadSimLevelText(const std::string& name, std::string text, SimLevelFile& out, std::string& error) {
    LevelParseResult parsed = parseLevelText(text);
    if (!parsed.isLoadable()) {
        int errors = 0;
        const LevelProblem* first = nullptr;
        for (const LevelProblem& p : parsed.problems) {
            if (!p.isError()) continue;
            if (errors++ == 0) first = &p;
        }
        error = name;
        if (first && first->line > 0) {
            error += ':';
            error += std::to_string(first->line);
            error += ':';
            error += std::to_string(first->column);
        }
        error += ": " + (first ? first->toString() : std::string("the level cannot be read"));
        // With three errors the message describes the first and ends in " (and 2 more)"; problems
        // that are not errors do not count.
        if (errors > 1) error += " (and " + std::to_string(errors - 1) + " more)";
        return false;
    }
    if (parsed.info->getBoardCount() < 1) {
        error = name + ": boards: the level has no board to play";
        return false;
    }
    out.path = name;
    out.text = std::move(text);
    out.index = levelNumberOf(name);
    out.timeLimit = parsed.info->usesMoves ? 0 : parsed.info->timeLimit;
    // The parse keeps its own copy of the text, which is what lets parsedInfo notice a later
    // change to out.text.
    out.parsed = std::make_shared<const SimParsedLevel>(out.text, std::move(parsed.info));
    return true;
}
