#include "sim/SimLevelFile.h"

#include <fstream>

#include "level/LevelFileLimits.h"
#include "level/LevelParser.h"

namespace {

// "12.txt" -> 12; any other name -> 1.
int levelNumberOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() < 5 || name.size() > 10 || name.compare(name.size() - 4, 4, ".txt") != 0) return 1;
    int number = 0;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 1;
        number = number * 10 + (name[i] - '0');
    }
    return number > 0 ? number : 1;
}

}  // namespace

bool loadSimLevelFile(const std::string& path, SimLevelFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the level file";
        return false;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > LevelFileLimits::kMaxFileBytes) {
            error = path + ": the file is larger than 4 MiB; not a level file";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": cannot read the level file";
        return false;
    }
    const LevelParseResult parsed = parseLevelText(text);
    if (!parsed.isLoadable()) {
        int errors = 0;
        std::string first = "the level cannot be read";
        for (const LevelProblem& p : parsed.problems) {
            if (!p.isError()) continue;
            if (errors++ == 0) first = p.toString();
        }
        error = path + ": " + first;
        if (errors > 1) error += " (and " + std::to_string(errors - 1) + " more)";
        return false;
    }
    if (parsed.info->getBoardCount() < 1) {
        error = path + ": boards: the level has no board to play";
        return false;
    }
    out.path = path;
    out.text = std::move(text);
    out.index = levelNumberOf(path);
    return true;
}
