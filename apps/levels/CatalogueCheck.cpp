/*
 * Checks a catalogue in stages, stopping early when the text is not JSON or its top value is not
 * an object. After that come the levels array and, when a folder is given, the files in it. Syntax
 * errors get line and column at once from their offset; problems found later are logged by JSON
 * path and handed to locateLevelProblems at the end.
 */
#include "levels/CatalogueCheck.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "level/JsonLocate.h"
#include "level/JsonRead.h"
#include "level/LevelParser.h"

namespace {

namespace fs = std::filesystem;

// More numbered files than this in one folder are not looked for one by one.
constexpr int kMaxCheckedLevels = 100000;

void addTextError(CatalogueReport& report, std::string_view text, size_t offset, const std::string& message) {
    const TextPlace place = placeOfOffset(text, offset);
    report.problems.push_back({ProblemSeverity::ERROR, "", message, place.line, place.column});
}

void checkFolder(const rapidjson::Value& levels, const fs::path& folder, CatalogueReport& report) {
    const int count = static_cast<int>(levels.Size());
    std::error_code ec;
    for (int n = 1; n <= count && n <= kMaxCheckedLevels; ++n) {
        const fs::path file = folder / (std::to_string(n) + ".txt");
        // The error_code form does not throw; a file whose status cannot be read counts as
        // missing. Level n sits at index n - 1 of the array, so a missing 3.txt is reported at
        // index 2.
        if (!fs::exists(file, ec)) {
            report.problems.push_back({ProblemSeverity::ERROR, json_read::indexPath("levels", n - 1),
                                       "level " + std::to_string(n) + " has no file " + file.string()});
        }
    }
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    // increment(ec) is used because ++ would throw on a read error; here the scan just ends.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const int number = levelNumberOfFileName(it->path().filename().string());
        // Names that are not level files give 0, which never exceeds count, so levels.txt itself
        // draws no warning.
        if (number > count) {
            report.problems.push_back({ProblemSeverity::WARNING, "levels",
                                       it->path().filename().string() + " is never played: the catalogue lists " +
                                           std::to_string(count) + " levels"});
        }
    }
}

}  // namespace

int levelNumberOfFileName(const std::string& name) {
    // 5 characters is the shortest name, as in 1.txt; 13 leaves nine digits, which fit even a
    // 32-bit long.
    if (name.size() < 5 || name.size() > 13 || name.compare(name.size() - 4, 4, ".txt") != 0) return 0;
    if (name[0] < '1' || name[0] > '9') return 0;
    long number = 0;
    for (size_t i = 0; i + 4 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number <= kMaxCheckedLevels ? static_cast<int>(number) : 0;
}

CatalogueReport checkCatalogueText(std::string_view text, const fs::path& folder) {
    CatalogueReport report;
    // RapidJSON takes a NUL for the end of its input, so whatever followed one after a complete
    // object would go unnoticed.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        addTextError(report, text, nul, "not JSON: a NUL byte, and nothing may follow the end of the text");
        return report;
    }
    rapidjson::Document document;
    // The iterative parser keeps deep nesting off the call stack, and the encoding flag makes
    // invalid UTF-8 a parse error.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        addTextError(report, text, document.GetErrorOffset(),
                     std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
        return report;
    }
    json_read::ProblemLog log(&report.problems);
    if (!document.IsObject()) {
        log.error("", std::string("the catalogue holds ") + json_read::describeType(document) +
                          ", expected a JSON object with \"levels\"");
        return report;
    }
    json_read::checkKnownKeys(document, "", {"levels"}, log);
    const rapidjson::Value* levels = json_read::findArray(document, "levels", "", true, log);
    if (levels != nullptr) {
        report.levelCount = static_cast<int>(levels->Size());
        if (report.levelCount == 0) log.warning("levels", "the catalogue lists no level");
        if (!folder.empty()) checkFolder(*levels, folder, report);
    }
    // Runs last, once the problems from both the array and the folder are in the list.
    locateLevelProblems(text, report.problems);
    return report;
}
