/*
 * Checks level files and catalogues named on a command line and reports on them as text or JSON.
 * runLevelChecker parses the arguments, expands a folder into its sorted .txt files and sends each
 * name through checkFile, which reads the text and passes it to checkText. Each outcome, a failed
 * read included, travels as a FileReport, so the printers and the exit status work from one shape.
 * Reports are printed as soon as they are made, in the order of the arguments, while the exit
 * status keeps the worst result so far.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <sstream>
#include <ostream>

#include <CLI/CLI.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/LevelDesignCheck.h"
#include "level/LevelFileLimits.h"
#include "level/LevelParser.h"
#include "level/LevelSummary.h"
#include "levels/CatalogueCheck.h"

namespace {

namespace fs = std::filesystem;

// Shown as the footer of both help texts and after a parse error. It is written by hand, so a new
// option or exit status has to be added here too.
constexpr const char* kUsage =
    "usage: match3-levels check [--json] FILE...\n"
    "  FILE is a level file, a folder (every level in it and its catalogue levels.txt), a\n"
    "  catalogue named levels.txt, or - for standard input; -- ends the options.\n"
    "  Per file prints \"FILE: ok\" and a summary, or every problem as\n"
    "  FILE:LINE:COLUMN: error|warning: PATH: MESSAGE; warnings do not fail a file.\n"
    "  --json   one JSON object per file instead of text\n"
    "exit status: 0 all files load, 1 some file has a problem, 2 wrong usage or a file that\n"
    "cannot be read\n";

enum class FileKind { LEVEL, CATALOGUE };

// The result of one file. `kind` decides which of the two results counts: problems() looks at that
// one alone, so a problem stored in the other would be neither printed nor counted.
struct FileReport {
    std::string file;
    FileKind kind = FileKind::LEVEL;
    bool readable = true;
    LevelParseResult result;  // a level file
    CatalogueReport catalogue;  // a catalogue

    const LevelProblems& problems() const { return kind == FileKind::LEVEL ? result.problems : catalogue.problems; }
    bool ok() const { return readable && !hasErrors(problems()); }
};

// Only the last part of the path counts, so "pack/levels.txt" is a catalogue whatever its folder
// is called.
bool isCatalogueName(const std::string& path) { return fs::path(path).filename() == kCatalogueFileName; }

// Reads standard input, bounded like a file.
bool readStream(std::istream& in, std::string& text, std::string& error) {
    text.clear();
    char buffer[4096];
    // The last chunk is usually short: read() then fails but gcount() is still above 0. 5000 bytes
    // arrive as 4096, then 904, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each chunk, so endless input is given up at most one buffer past the limit.
        if (text.size() > LevelFileLimits::kMaxFileBytes) {
            error = "the input is larger than 4 MiB; not a level file";
            return false;
        }
    }
    // Reaching the end also sets the fail state, so only bad() tells a real read error. Empty
    // input is a success with empty text.
    if (in.bad()) {
        error = "cannot read standard input";
        return false;
    }
    return true;
}

FileReport checkText(const std::string& name, FileKind kind, const std::string& text) {
    FileReport report;
    report.file = name;
    report.kind = kind;
    if (kind == FileKind::CATALOGUE) {
        // The levels of a catalogue lie beside it.
        const fs::path folder = fs::path(name).parent_path();
        // "pack/levels.txt" gives the folder "pack"; a bare "levels.txt" has an empty parent path,
        // which becomes ".".
        report.catalogue = checkCatalogueText(text, folder.empty() ? fs::path(".") : folder);
        return report;
    }
    report.result = parseLevelText(text);
    // `info` is dereferenced below, so the design check runs only on a level that parsed far
    // enough to load.
    if (report.result.isLoadable()) {
        checkLevelDesign(*report.result.info, report.result.problems);
        // Runs after the design check because that check appends to the same list, and its
        // problems need a place in the text too.
        locateLevelProblems(text, report.result.problems);
    }
    return report;
}

FileReport checkFile(const std::string& name, std::istream& in) {
    const FileKind kind = isCatalogueName(name) ? FileKind::CATALOGUE : FileKind::LEVEL;
    std::string text;
    std::string error;
    // "-" is the only name that reads `in`; every other name is opened as a file.
    const bool read = name == "-" ? readStream(in, text, error) : readLevelFileText(name, text, error);
    if (!read) {
        FileReport report;
        report.file = name;
        report.kind = kind;
        report.readable = false;
        report.result.problems.push_back({ProblemSeverity::ERROR, "", error});
        // problems() picks its list by kind, so the read error is put in both and shows up for a
        // level and a catalogue alike.
        report.catalogue.problems = report.result.problems;
        return report;
    }
    return checkText(name, kind, text);
}

// The files a folder holds for the checker: its catalogue first, then its level files (*.txt)
// in the order of their numbers, then any other .txt file by name.
std::vector<std::string> filesOfFolder(const std::string& dir, std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code form reports a folder that cannot be opened through `error` instead of
    // throwing.
    fs::directory_iterator it(dir, ec);
    if (ec) {
        error = "cannot read the folder: " + ec.message();
        return files;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().extension() == ".txt" && it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    // Sort key of a path: the group first, then the number within it. The catalogue gets (0, 0), a
    // file numbered 2 gets (1, 2), one numbered 10 gets (1, 10), and the rest (2, 0); plain text
    // order would put 10.txt before 2.txt.
    const auto rank = [](const std::string& path) {
        if (fs::path(path).filename() == kCatalogueFileName) return std::make_pair(0, 0L);
        const int number = levelNumberOfFileName(fs::path(path).filename().string());
        return number > 0 ? std::make_pair(1, static_cast<long>(number)) : std::make_pair(2, 0L);
    };
    std::sort(files.begin(), files.end(), [&](const std::string& a, const std::string& b) {
        const auto ra = rank(a);
        const auto rb = rank(b);
        // Equal keys fall back to the path, so the output order does not depend on how the file
        // system lists the folder.
        return ra != rb ? ra < rb : a < b;
    });
    return files;
}

void printText(const FileReport& report, std::ostream& out) {
    if (report.ok()) {
        out << report.file << ": ok\n  ";
        if (report.kind == FileKind::LEVEL) {
            // Relies on ok() meaning that `info` is set: a parser that gave neither a level nor an
            // error would break this line.
            out << describeLevel(*report.result.info) << "\n";
        } else {
            out << "catalogue of " << report.catalogue.levelCount << " levels\n";
        }
    }
    for (const LevelProblem& p : report.problems()) {
        out << report.file;
        // Lines count from 1 here; a problem without a place is printed with the file name alone.
        if (p.line > 0) out << ":" << p.line << ":" << p.column;
        out << ": " << (p.isError() ? "error: " : "warning: ") << p.toString() << "\n";
    }
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length along, so a zero byte inside the text does not cut it short.
void writeString(JsonWriter& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes one severity as an array and skips the other. printJson calls it twice over the same
// list, which keeps the order of the problems within each array.
void writeProblems(const LevelProblems& problems, bool errors, JsonWriter& w) {
    w.StartArray();
    for (const LevelProblem& p : problems) {
        if (p.isError() != errors) continue;
        w.StartObject();
        w.Key("path");
        writeString(w, p.path);
        w.Key("message");
        writeString(w, p.message);
        w.Key("line");
        p.line > 0 ? w.Int(p.line) : w.Null();
        w.Key("column");
        p.line > 0 ? w.Int(p.column) : w.Null();
        w.EndObject();
    }
    w.EndArray();
}

void printJson(const FileReport& report, std::ostream& out) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    w.Key("file");
    writeString(w, report.file);
    w.Key("kind");
    w.String(report.kind == FileKind::LEVEL ? "level" : "catalogue");
    w.Key("ok");
    w.Bool(report.ok());
    w.Key("summary");
    // The summary is null for a failed file, since there may be no level to describe.
    if (!report.ok()) {
        w.Null();
    } else if (report.kind == FileKind::LEVEL) {
        writeLevelSummaryJson(*report.result.info, w);
    } else {
        w.StartObject();
        w.Key("levels");
        w.Int(report.catalogue.levelCount);
        w.EndObject();
    }
    w.Key("errors");
    writeProblems(report.problems(), true, w);
    w.Key("warnings");
    writeProblems(report.problems(), false, w);
    w.EndObject();
    // The writer adds no line breaks of its own, so each report is exactly one line of output.
    out << buffer.GetString() << "\n";
}

}  // namespace

int runLevelChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An empty stream stands in for standard input, so "-" reads as empty text in this overload.
    std::istringstream none;
    return runLevelChecker(args, none, out, err);
}

int runLevelChecker(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"match3-levels: validates level files and level catalogues", "match3-levels"};
    app.set_version_flag("--version", MATCH3_TOOLS_VERSION);
    app.require_subcommand(1);
    app.footer(kUsage);
    bool json = false;
    std::vector<std::string> names;
    CLI::App* check = app.add_subcommand("check", "validate level files, folders of levels and catalogues");
    check->add_flag("--json", json, "one JSON object per file instead of text");
    check->add_option("FILE", names, "level file, folder, levels.txt, or - for standard input")->required();
    check->footer(kUsage);
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << (check->parsed() ? check->help() : app.help());
        return kCheckerOk;
    } catch (const CLI::CallForVersion&) {
        out << "match3-levels " << MATCH3_TOOLS_VERSION << "\n";
        return kCheckerOk;
    } catch (const CLI::ParseError& e) {
        err << "match3-levels: " << e.what() << "\n" << kUsage;
        return kCheckerUsage;
    }

    int status = kCheckerOk;
    // Prints a report and folds it into the exit status, which only rises: ok, bad, unreadable
    // gives 0, 1, 2, and a bad file after that leaves it at 2.
    const auto report = [&](const FileReport& r) {
        if (!r.readable) {
            status = kCheckerUsage;
        } else if (!r.ok() && status == kCheckerOk) {
            status = kCheckerProblem;
        }
        json ? printJson(r, out) : printText(r, out);
    };
    for (const std::string& name : names) {
        std::error_code ec;
        // The error_code form answers false for a path that cannot be examined; the name then goes
        // to checkFile, which reports the failed read.
        if (name != "-" && fs::is_directory(name, ec)) {
            std::string error;
            const std::vector<std::string> files = filesOfFolder(name, error);
            if (!error.empty()) {
                // `kind` stays LEVEL here, so filling `result.problems` is enough for the error to
                // be printed.
                FileReport r;
                r.file = name;
                r.readable = false;
                r.result.problems.push_back({ProblemSeverity::ERROR, "", error});
                report(r);
                continue;
            }
            // A folder without .txt files prints nothing and leaves the status as it was.
            for (const std::string& file : files) report(checkFile(file, in));
            continue;
        }
        report(checkFile(name, in));
    }
    return status;
}
