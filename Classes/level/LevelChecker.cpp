/*
 * Turns a command line into a list of level files, checks them one after another and prints a
 * report for each. The arguments are read completely before the first file is opened, so a usage
 * error produces no partial report. Each file is parsed, given the design check if it loads, and
 * handed as one FileReport to either the text or the JSON printer. The exit status is gathered
 * over all files.
 */
#include "level/LevelChecker.h"

#include <ostream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/LevelDesignCheck.h"
#include "level/LevelParser.h"
#include "level/LevelSummary.h"

namespace {

constexpr const char* kUsage =
    "usage: match3-levels check [--json] FILE...\n"
    "  Validates level files. Per file prints \"FILE: ok\" and a summary, or every problem with\n"
    "  its place in the file; warnings do not fail a file.\n"
    "  --json   one JSON object per file instead of text\n"
    "exit status: 0 all files load, 1 some file has a problem, 2 wrong usage\n";

struct FileReport {
    std::string file;
    LevelParseResult result;
};

FileReport checkFile(const std::string& file) {
    FileReport report{file, parseLevelFile(file)};
    // The design check needs the parsed level, so it is skipped for a file that did not load. Its
    // findings join the parser's in one list, and they can include errors, such as a colour table
    // with fewer than three colours.
    if (report.result.isLoadable()) checkLevelDesign(*report.result.info, report.result.problems);
    return report;
}

void printText(const FileReport& report, std::ostream& out) {
    if (report.result.isLoadable()) {
        out << report.file << ": ok\n  " << describeLevel(*report.result.info) << "\n";
    }
    // Runs for loadable files too, so warnings appear below the "ok" line.
    for (const LevelProblem& p : report.result.problems) {
        out << report.file << ": " << (p.isError() ? "error: " : "warning: ") << p.toString() << "\n";
    }
}

// Writes the entries of one severity in list order; printJson() calls it twice to split the single
// list into two arrays. The writer must stand where a value is expected, just after a key.
void writeProblems(const LevelProblems& problems, bool errors, rapidjson::Writer<rapidjson::StringBuffer>& w) {
    w.StartArray();
    for (const LevelProblem& p : problems) {
        if (p.isError() != errors) continue;
        w.StartObject();
        w.Key("path");
        w.String(p.path.c_str(), static_cast<rapidjson::SizeType>(p.path.size()));
        w.Key("message");
        w.String(p.message.c_str(), static_cast<rapidjson::SizeType>(p.message.size()));
        w.EndObject();
    }
    w.EndArray();
}

void printJson(const FileReport& report, std::ostream& out) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("file");
    w.String(report.file.c_str(), static_cast<rapidjson::SizeType>(report.file.size()));
    w.Key("ok");
    w.Bool(report.result.isLoadable());
    w.Key("summary");
    if (report.result.isLoadable()) {
        writeLevelSummaryJson(*report.result.info, w);
    } else {
        // The key is written with null rather than left out, so every object has the same
        // top-level keys.
        w.Null();
    }
    w.Key("errors");
    writeProblems(report.result.problems, true, w);
    w.Key("warnings");
    writeProblems(report.result.problems, false, w);
    w.EndObject();
    out << buffer.GetString() << "\n";
}

}  // namespace

int runLevelChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised as the sole argument; "check --help" ends as an unknown option with the
    // usage status.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return kCheckerOk;
    }
    if (args.empty() || args[0] != "check") {
        err << (args.empty() ? "match3-levels: no command\n" : "match3-levels: unknown command '" + args[0] + "'\n")
            << kUsage;
        return kCheckerUsage;
    }
    bool json = false;
    std::vector<std::string> files;
    bool optionsDone = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The first "--" ends the options, so "check -- -a.txt" checks a file named "-a.txt".
        // Until then options and files may be mixed, and "--json" after a file name still applies
        // to all files.
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && a == "--json") {
            json = true;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-') {
            err << "match3-levels: unknown option '" << a << "'\n" << kUsage;
            return kCheckerUsage;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        err << "match3-levels: no level file given\n" << kUsage;
        return kCheckerUsage;
    }
    int status = kCheckerOk;
    for (const std::string& file : files) {
        const FileReport report = checkFile(file);
        // A failure does not stop the loop, and a later good file does not set the status back.
        if (!report.result.isLoadable()) status = kCheckerProblem;
        if (json) {
            printJson(report, out);
        } else {
            printText(report, out);
        }
    }
    return status;
}
