#include "sim/SimSoak.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "level/LevelParser.h"
#include "sim/SimBot.h"
#include "sim/SimCommand.h"
#include "sim/SimLevelFile.h"
#include "sim/SimMutate.h"
#include "sim/SimWorkers.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Failures reported in full (with their level written out), besides the first of each kind;
// the rest are only counted by kind,
// so that a fault met again and again does not hide the others or fill the disk.
constexpr int kMaxReportedFailures = 10;
// Attempts given to each worker per round; between rounds the time budget is looked at.
constexpr int kAttemptsPerWorker = 1;

struct BaseLevel {
    std::string path;
    std::string text;
};

// The level files named on the command line; a folder stands for its numbered level files.
bool collectLevels(const std::vector<std::string>& names, std::vector<BaseLevel>& levels, std::ostream& err) {
    for (const std::string& name : names) {
        std::vector<std::string> files;
        std::error_code ec;
        if (fs::is_directory(name, ec)) {
            for (int n = 1;; ++n) {
                const fs::path file = fs::path(name) / (std::to_string(n) + ".txt");
                if (!fs::exists(file, ec)) break;
                files.push_back(file.string());
            }
        } else {
            files.push_back(name);
        }
        for (const std::string& file : files) {
            BaseLevel level{file, {}};
            std::string error;
            if (!readLevelFileText(file, level.text, error)) {
                err << "match3-sim: " << file << ": " << error << "\n";
                return false;
            }
            levels.push_back(std::move(level));
        }
    }
    return !levels.empty();
}

struct SoakAttempt {
    unsigned seed = 0;
    const BaseLevel* base = nullptr;
    std::string path;  // where the mutated level is written when the attempt fails
};

SoakAttempt soakAttempt(const SimArgs& args, const std::vector<BaseLevel>& levels, long k) {
    SoakAttempt a;
    a.seed = args.seed + static_cast<unsigned>(k);
    a.base = &levels[static_cast<std::size_t>(k) % levels.size()];
    a.path = (fs::path(args.soakOut) /
              (fs::path(a.base->path).stem().string() + "-mutation-" + std::to_string(a.seed) + ".txt"))
                 .string();
    return a;
}

// Plays one mutated level; FAILED with movesPlayed -1 marks a mutation the reader refused.
SimAttemptResult playSoakAttempt(const SoakAttempt& a, std::string& note) {
    SimAttemptResult skipped;
    skipped.outcome = SimOutcome::FAILED;
    skipped.movesPlayed = -1;
    const std::optional<std::string> text = mutateLevelText(a.base->text, a.seed);
    if (!text) return skipped;
    SimLevelFile file;
    std::string error;
    if (!loadSimLevelText(a.path, *text, file, error)) return skipped;
    SimBreach breach;
    const SimAttemptResult result = playBotAttempt(file, a.seed, SimPolicy::RANDOM, &breach);
    if (result.outcome == SimOutcome::BROKEN) note = "breach|" + breach.what + "|" + describeBreach(a.path, breach);
    if (result.outcome == SimOutcome::STUCK) note = "stuck|stuck|" + describeStuck(a.path, breach);
    return result;
}

// The kind of a failure, for the tally: its text up to the first square or number.
std::string kindOf(const std::string& what) {
    const std::size_t end = what.find_first_of("(0123456789");
    std::string kind = what.substr(0, end);
    while (!kind.empty() && kind.back() == ' ') kind.pop_back();
    return kind.empty() ? what : kind;
}

bool writeLevel(const SoakAttempt& a, std::ostream& err) {
    const std::optional<std::string> text = mutateLevelText(a.base->text, a.seed);
    std::error_code ec;
    fs::create_directories(fs::path(a.path).parent_path(), ec);
    std::ofstream file(a.path, std::ios::binary | std::ios::trunc);
    if (text) file << *text << "\n";
    if (!file) err << "match3-sim: soak: cannot write " << a.path << "\n";
    return static_cast<bool>(file);
}

}  // namespace

int runSimSoak(const SimArgs& args, std::ostream& out, std::ostream& err) {
    std::vector<BaseLevel> levels;
    if (!collectLevels(args.levelFiles, levels, err)) {
        if (levels.empty()) err << "match3-sim: soak: no level file to mutate\n";
        return kSimExitUsage;
    }
    out.flush();
    err.flush();
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(args.soakSeconds));
    long next = 0;
    int played = 0;
    int skipped = 0;
    int moves = 0;
    std::vector<std::string> failures;
    std::map<std::string, int> kinds;
    int failed = 0;
    while (Clock::now() < deadline) {
        const int count = std::max(1, args.jobs) * kAttemptsPerWorker;
        const long first = next;
        next += count;
        std::vector<std::string> problems;
        std::vector<std::string> notes;
        const std::vector<SimAttemptResult> results = runAttemptsInWorkers(
            count, {args.jobs, args.silenceLimitSeconds},
            [&](int i, std::string& note) { return playSoakAttempt(soakAttempt(args, levels, first + i), note); },
            problems, notes);
        for (int i = 0; i < count; ++i) {
            const SimAttemptResult& r = results[static_cast<std::size_t>(i)];
            const SoakAttempt a = soakAttempt(args, levels, first + i);
            if (r.outcome == SimOutcome::FAILED && r.movesPlayed < 0) {
                ++skipped;
                continue;
            }
            ++played;
            moves += std::max(0, r.movesPlayed);
            std::string failure;
            std::string kind;
            if (r.outcome == SimOutcome::NOT_RUN) {
                kind = "crashed or hung";
                failure = "crashed or hung (see the worker line above)\n  replay: match3-sim bot " + a.path +
                          " --runs 1 --seed " + std::to_string(a.seed) + " --jobs 1 --policy random --check";
            } else if (const std::string& note = notes[static_cast<std::size_t>(i)]; !note.empty()) {
                // "tag|what|report" from the worker.
                const std::size_t first = note.find('|');
                const std::size_t second = note.find('|', first + 1);
                kind = kindOf(note.substr(first + 1, second - first - 1));
                failure = note.substr(second + 1);
            }
            if (failure.empty()) continue;
            ++failed;
            ++kinds[kind];
            // The first of each kind is always shown; beyond that, the first few of all.
            if (kinds[kind] > 1 && static_cast<int>(failures.size()) >= kMaxReportedFailures) continue;
            writeLevel(a, err);
            failures.push_back(a.base->path + " mutated with seed " + std::to_string(a.seed) + ": " + failure);
        }
        for (const std::string& p : problems) err << "match3-sim: soak: " << p << "\n";
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& f : failures) err << "match3-sim: soak: " << f << "\n";
    if (failed > static_cast<int>(failures.size())) {
        err << "match3-sim: soak: " << failed - static_cast<int>(failures.size()) << " more failures not shown\n";
    }
    out << "soak: " << played << " mutated levels played (" << moves << " moves), " << skipped
        << " mutations the reader refused, " << failed << " failed, in " << static_cast<int>(seconds)
        << " s; seeds " << args.seed << " to " << args.seed + static_cast<unsigned>(next > 0 ? next - 1 : 0) << "\n";
    for (const auto& [kind, count] : kinds) out << "soak: " << count << " x " << kind << "\n";
    if (!failures.empty()) out << "soak: the first failing levels are in " << args.soakOut << "\n";
    out.flush();
    return failures.empty() ? kSimExitOk : kSimExitIncomplete;
}
