/*
 * Turns a list of level files and folders into one report folder. The names are expanded to an
 * ordered list of files, each level is loaded and its attempts run, and the results gather in one
 * vector from which the JSON and CSV are written and, if asked for, the plots drawn. Everything
 * goes first into a work folder whose name carries the process number, and two renames then put it
 * in the target's place. The output folder is checked before any level is played, and a failure
 * before the swap discards the work folder and leaves the target untouched.
 */
#include "sim/SimReportCommand.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "level/Level.h"
#include "sim/SimCommand.h"
#include "sim/SimProgress.h"
#include "sim/SimRecordedRun.h"
#include "sim/SimReport.h"

// Handed to the plot script's process, so that it runs with this program's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifndef MATCH3_REPORT_PYTHON
// An empty value means that no interpreter was configured; drawPlots then refuses before it starts
// anything.
#define MATCH3_REPORT_PYTHON ""
#endif
#ifndef MATCH3_REPORT_SCRIPT
#define MATCH3_REPORT_SCRIPT ""
#endif

// N of a file named N.txt, or 0.
int numberOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    // At most six digits keep std::stoi in range: 999999.txt gives 999999, a seven-digit name
    // gives 0. Leading zeros are dropped, so 007.txt gives 7, and 0.txt cannot be told from a file
    // without a number.
    if (file.extension() != ".txt" || stem.empty() || stem.size() > 6) return 0;
    if (stem.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(stem);
}

// One level to play. The number is at least 1 in every entry collectLevelFiles makes: folder
// entries without one are skipped, and files named directly are raised to 1.
struct LevelName {
    std::string path;
    int number = 0;
};

// The files named, a folder standing for its numbered level files (N.txt) in number order.
bool collectLevelFiles(const std::vector<std::string>& names, std::vector<LevelName>& files, std::ostream& err) {
    for (const std::string& name : names) {
        std::error_code ec;
        // A name that does not exist is no directory either, so it is listed as a file and left
        // for the loader to judge.
        if (!fs::is_directory(name, ec)) {
            // A file named directly may be called anything: 12.txt keeps 12, while draft.txt
            // yields 0 and is raised to 1.
            files.push_back({name, std::max(numberOf(name), 1)});
            continue;
        }
        std::vector<LevelName> found;
        // Each increment sets ec afresh, so an error left by the file check below does not end the
        // loop; only a failure to open or advance does, and the test after the loop reports it.
        for (fs::directory_iterator it(name, ec), end; !ec && it != end; it.increment(ec)) {
            const int number = numberOf(it->path());
            if (number > 0 && it->is_regular_file(ec)) found.push_back({it->path().string(), number});
        }
        if (ec) {
            err << "match3-sim: " << name << ": cannot read the folder: " << ec.message() << "\n";
            return false;
        }
        if (found.empty()) {
            err << "match3-sim: " << name << ": no level files (named N.txt) in this folder\n";
            return false;
        }
        // Directory order is unspecified, and sorting by number rather than by text puts 2.txt
        // before 10.txt.
        std::sort(found.begin(), found.end(),
                  [](const LevelName& a, const LevelName& b) { return a.number < b.number; });
        files.insert(files.end(), found.begin(), found.end());
    }
    // Folders without levels have already returned above, so this is false only when no names were
    // given.
    return !files.empty();
}

bool writeFile(const fs::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text, so a write that fails late, as on a full disk, still
    // shows in the stream state tested next.
    file.close();
    if (file) return true;
    err << "match3-sim: " << path.string() << ": cannot write the file\n";
    return false;
}

// Runs the plot script on the report folder; false with a message when it did not succeed.
bool drawPlots(const fs::path& folder, std::ostream& err) {
    const std::string python = MATCH3_REPORT_PYTHON;
    const std::string script = MATCH3_REPORT_SCRIPT;
    if (python.empty() || script.empty()) {
        err << "match3-sim: no Python interpreter was found when the simulator was built, so index.html cannot be "
               "drawn; run with --no-plots for report.json and levels.csv alone\n";
        return false;
    }
    const std::string dir = folder.string();
    // argv borrows the buffers of the three strings, which must stay alive and unchanged until the
    // spawn call returns. The closing nullptr marks the end of the list.
    std::vector<char*> argv = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                               const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number directly, and unlike posix_spawnp it does not search
    // PATH, so the interpreter has to be given as a path.
    if (::posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        err << "match3-sim: cannot start the plot script: " << python << " " << script << "\n";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the script still runs; only that case is retried.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A script ended by a signal has no exit status and counts as failed, like one that exits with
    // anything but 0.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    err << "match3-sim: the plot script failed: " << python << " " << script << " " << dir << "\n";
    return false;
}

// A folder --out may replace: absent, empty, or an earlier report.
bool isReplaceable(const fs::path& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::exists(out, ec)) return true;
    if (!fs::is_directory(out, ec)) {
        err << "match3-sim: --out " << out.string() << ": exists and is not a folder\n";
        return false;
    }
    // A report.json marks the folder as an earlier report. Without this test a mistyped --out
    // could have an unrelated folder moved aside and deleted.
    if (fs::is_empty(out, ec) || fs::exists(out / "report.json", ec)) return true;
    err << "match3-sim: --out " << out.string() << ": the folder holds something other than a report; "
        << "choose another folder\n";
    return false;
}

// A report folder's companions "OUT.new.PID" and "OUT.old.PID" of a run that was killed before
// it could swap them: removed when no process of that number runs any more, so that they do not
// pile up; a run still going keeps its own.
void removeStaleCompanions(const fs::path& target) {
    std::error_code ec;
    // A bare name such as "report" has an empty parent path, which cannot be listed, so the
    // current folder stands in for it.
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string base = target.filename().string();
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const char* kind : {".new.", ".old."}) {
            const std::string prefix = base + kind;
            // The name must be longer than the prefix, so at least one character is left to be
            // read as the process number.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            // Nine digits at most keep the value within a 32-bit pid_t. For the target "report",
            // "report.new.4321" passes with 4321, while "report.new.bak" is left alone.
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            // Signal 0 delivers nothing and only asks whether the process exists. Any error but
            // ESRCH, such as EPERM for another user's process, counts as still running and keeps
            // the folder. Zero is not passed to kill, where it would mean the caller's own process
            // group.
            if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

int runSimReport(const SimArgs& args, std::ostream& out, std::ostream& err) {
    std::vector<LevelName> files;
    if (!collectLevelFiles(args.levelFiles, files, err)) return kSimExitUsage;
    const fs::path target = fs::path(args.reportOut).lexically_normal();
    if (!isReplaceable(target, err)) return kSimExitUsage;
    removeStaleCompanions(target);
    std::string suffix = ".";
    suffix += std::to_string(::getpid());
    const fs::path fresh = fs::path(target.string() + ".new" + suffix);
    std::error_code ec;
    // The cleanup above spares folders bearing this process's own number, since that process is
    // running. A leftover from an earlier process with the same number is cleared here; otherwise
    // its files would mix into the new report, and create_directories returns false for a folder
    // that already exists.
    fs::remove_all(fresh, ec);
    if (!fs::create_directories(fresh / "attempts", ec)) {
        err << "match3-sim: " << fresh.string() << ": cannot create the folder: " << ec.message() << "\n";
        return kSimExitUsage;
    }
    // Shared exit for failures once the work folder exists. The reason arrives as a finished
    // string, so a message taken from ec survives the reuse of ec here.
    const auto abandon = [&](const std::string& why) {
        err << "match3-sim: " << why << "; " << (fs::exists(target) ? "the old report is kept" : "no report written")
            << "\n";
        fs::remove_all(fresh, ec);
        return kSimExitUsage;
    };

    SimRunSettings settings;
    settings.runs = args.runs;
    settings.seed = args.seed;
    settings.policy = args.policy;
    settings.jobs = args.jobs;
    settings.processes = args.processes;
    settings.silenceLimitSeconds = args.silenceLimitSeconds;
    std::vector<SimLevelReport> levels;
    bool incomplete = false;
    std::set<std::string> usedNames;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LevelName& name = files[i];
        SimLevelFile file;
        std::string error;
        Level level;
        // The level parsed here supplies the move count, star scores and time limit for the
        // summary below. If it is the parse that fails, error may still be empty, hence the
        // fallback text.
        if (!loadSimLevelFile(name.path, file, error) || !level.initWithLevelText(file.index, file.text, false)) {
            SimLevelReport refused;
            refused.file = name.path;
            refused.number = name.number;
            refused.refused = true;
            refused.refusal = error.empty() ? name.path + ": the level cannot be read" : error;
            err << "match3-sim: refused: " << refused.refusal << "\n";
            // A refused level keeps its place in the list, so it appears in the report and in the
            // final count.
            levels.push_back(std::move(refused));
            incomplete = true;
            continue;
        }
        const std::string place = " (" + std::to_string(i + 1) + " of " + std::to_string(files.size()) + ")";
        SimProgress progress(simTerminal(err), "level " + name.path + place, args.runs);
        SimRecordedRun run = runRecordedAttempts(file, settings, &progress);
        progress.finish();
        for (const std::string& p : run.problems) err << "match3-sim: " << name.path << ": " << p << "\n";
        std::string lines;
        for (const SimAttemptRecord& record : run.records) {
            lines += simAttemptJson(record, file.path) + "\n";
            const std::string trouble = describeAttemptTrouble(file.path, record, false);
            if (!trouble.empty()) {
                err << "match3-sim: " << name.path << ": attempt " << record.attempt << ": " << trouble << "\n";
                incomplete = true;
            }
        }
        // Two folders may both hold a 1.txt: the later one's attempts get its place in the name.
        std::string attemptsName = "attempts/" + fs::path(name.path).stem().string() + ".jsonl";
        // If a/1.txt comes first and b/1.txt is fourth in the list, their attempts go to
        // attempts/1.jsonl and attempts/1-4.jsonl.
        if (!usedNames.insert(attemptsName).second) {
            attemptsName = "attempts/" + fs::path(name.path).stem().string() + "-" + std::to_string(i + 1) + ".jsonl";
            usedNames.insert(attemptsName);
        }
        if (!writeFile(fresh / attemptsName, lines, err)) return abandon("the report could not be written");
        SimLevelReport report = summarizeLevel(file.path, name.number, level.moveCount,
                                               {level.starScores[0], level.starScores[1], level.starScores[2]},
                                               run.records);
        report.timeLimit = level.usesMoves ? 0 : level.timeLimit;
        report.summary.wallSeconds = run.wallSeconds;
        report.attemptsFile = attemptsName;
        levels.push_back(std::move(report));
    }
    // Needs the complete list, so it runs after the last level and before either file is written
    // from it.
    flagCatalogue(levels);
    const SimReportInfo info{simPolicyName(args.policy), args.seed, args.runs};
    if (!writeFile(fresh / "report.json", simReportJson(levels, info) + "\n", err) ||
        !writeFile(fresh / "levels.csv", simReportCsv(levels), err)) {
        return abandon("the report could not be written");
    }
    // The script is given the work folder, so both data files must be written by now. If it fails,
    // the whole new report is dropped, not just the page.
    if (args.plots && !drawPlots(fresh, err)) return abandon("the page and its plots could not be drawn");

    // The old report goes only now that the new one is complete, and is swapped out by renames
    // so that the folder is never half old and half new.
    const fs::path old = fs::path(target.string() + ".old" + suffix);
    // Renaming a folder onto one that is not empty fails, so the name has to be free first.
    fs::remove_all(old, ec);
    const bool hadOld = fs::exists(target, ec);
    if (hadOld) {
        fs::rename(target, old, ec);
        if (ec) return abandon("cannot move the old report aside: " + ec.message());
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        // Puts the old report back before abandon looks at the target, so that its message can say
        // the old report is kept.
        if (hadOld) fs::rename(old, target, ec);
        return abandon("cannot put the new report in place");
    }
    // An error here does not fail the run, as the new report is already in place; what remains can
    // be removed by a later run once this process is gone.
    if (hadOld) fs::remove_all(old, ec);

    int played = 0;
    int refused = 0;
    // The conditional picks which counter to raise: three levels with one refused give 2 played
    // and 1 refused.
    for (const SimLevelReport& l : levels) (l.refused ? refused : played) += 1;
    out << played << (played == 1 ? " level" : " levels") << " played, " << refused << " refused, " << args.runs
        << " attempts each\n";
    const fs::path page = fs::absolute(target / (args.plots ? "index.html" : "report.json"), ec);
    out << page.string() << "\n";
    out.flush();
    return incomplete ? kSimExitIncomplete : kSimExitOk;
}
