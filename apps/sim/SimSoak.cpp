#include "sim/SimSoak.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "level/LevelParser.h"
#include "sim/SimBot.h"
#include "sim/SimCommand.h"
#include "sim/SimLevelFile.h"
#include "sim/SimMemory.h"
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
// One round gives each worker many attempts, so that each plays them one after the other in one
// process and its memory is seen over all of them; it starts when this share of the time is
// left, and is planned to fill most of it.
constexpr double kMemoryRoundShare = 0.5;
constexpr int kMinMemoryRoundAttempts = 4;
constexpr int kMaxMemoryRoundAttempts = 10000;
// One attempt may raise the resident size by this much at its peak.
constexpr int64_t kMaxAttemptPeakBytes = 16ll << 20;
// A worker's memory after its last attempt may be this much above what it was after the first
// quarter of its attempts in the long round (when its pools and the caches are full): more is
// growth per attempt.
constexpr int64_t kMaxGrowthBytes = 2ll << 20;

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

// What an attempt's worker measured of its memory: the rise of the resident size (under
// AddressSanitizer: of the heap in use) at the attempt's peak, and the figure that shows growth
// after it (SimMemory.h).
struct SoakMemory {
    int64_t peakBytes = 0;
    int64_t afterBytes = 0;
};

int64_t growthFigure() {
    if (simUnderAddressSanitizer()) return simHeapInUseBytes();
    const std::optional<SimMemory> now = readSimMemory();
    return now ? now->residentBytes : 0;
}

// The note a worker sends: "memory PEAK AFTER" on the first line, then for a failure
// "tag|what|report".
std::string memoryLine(const SoakMemory& m) {
    return "memory " + std::to_string(m.peakBytes) + " " + std::to_string(m.afterBytes) + "\n";
}

SoakMemory parseMemory(const std::string& note, std::string& failure) {
    SoakMemory m;
    const std::size_t end = note.find('\n');
    long long peak = 0;
    long long after = 0;
    if (end != std::string::npos && std::sscanf(note.c_str(), "memory %lld %lld", &peak, &after) == 2) {
        m.peakBytes = peak;
        m.afterBytes = after;
        failure = note.substr(end + 1);
    } else {
        failure = note;
    }
    return m;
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
    startSimPeak();
    const SimAttemptResult result = playBotAttempt(file, a.seed, SimPolicy::RANDOM, &breach);
    SoakMemory memory;
    memory.peakBytes = simPeakRiseBytes();
    memory.afterBytes = growthFigure();
    note = memoryLine(memory);
    if (result.outcome == SimOutcome::BROKEN) note += "breach|" + breach.what + "|" + describeBreach(a.path, breach);
    if (result.outcome == SimOutcome::STUCK) note += "stuck|stuck|" + describeStuck(a.path, breach);
    return result;
}

std::string mebibytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
    return text;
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
    const auto memoryRoundStart =
        start + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(args.soakSeconds * (1.0 - kMemoryRoundShare)));
    const int workers = std::max(1, args.jobs);
    long next = 0;
    int played = 0;
    int skipped = 0;
    int moves = 0;
    std::vector<std::string> failures;
    std::map<std::string, int> kinds;
    int failed = 0;
    int64_t highestPeak = 0;
    int64_t highestGrowth = 0;
    int memoryRoundAttempts = 0;
    double roundSeconds = 0.0;  // wall time of the rounds so far, of one attempt a worker each
    int rounds = 0;
    const auto fail = [&](const SoakAttempt& a, const std::string& kind, const std::string& failure) {
        ++failed;
        ++kinds[kind];
        // The first of each kind is always shown; beyond that, the first few of all.
        if (kinds[kind] > 1 && static_cast<int>(failures.size()) >= kMaxReportedFailures) return;
        writeLevel(a, err);
        failures.push_back(a.base->path + " mutated with seed " + std::to_string(a.seed) + ": " + failure);
    };
    for (bool memoryRoundDone = false; Clock::now() < deadline;) {
        const bool memoryRound = !memoryRoundDone && Clock::now() >= memoryRoundStart;
        memoryRoundDone = memoryRoundDone || memoryRound;
        int perWorker = kAttemptsPerWorker;
        if (memoryRound) {
            // Attempts differ much in length: the round is planned to fill most of the time left
            // at the mean pace of the rounds before.
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            const double pace = rounds > 0 ? roundSeconds / rounds : 0.0;
            perWorker = pace > 0.0 ? static_cast<int>(std::min<double>(0.8 * left / pace, kMaxMemoryRoundAttempts))
                                   : kMinMemoryRoundAttempts;
            perWorker = std::max(perWorker, kMinMemoryRoundAttempts);
            memoryRoundAttempts = perWorker;
        }
        const int count = workers * perWorker;
        const long first = next;
        next += count;
        std::vector<std::string> problems;
        std::vector<std::string> notes;
        const Clock::time_point roundStart = Clock::now();
        const std::vector<SimAttemptResult> results = runAttemptsInWorkers(
            count, {args.jobs, args.silenceLimitSeconds},
            [&](int i, std::string& note) { return playSoakAttempt(soakAttempt(args, levels, first + i), note); },
            problems, notes);
        roundSeconds += std::chrono::duration<double>(Clock::now() - roundStart).count();
        ++rounds;
        // Worker w played attempts w, w + workers, ... in this order: after one that did not
        // report, the rest of its attempts never started.
        std::vector<bool> workerLost(static_cast<std::size_t>(workers), false);
        std::vector<std::vector<int64_t>> workerMemory(static_cast<std::size_t>(workers));
        for (int i = 0; i < count; ++i) {
            const SimAttemptResult& r = results[static_cast<std::size_t>(i)];
            const SoakAttempt a = soakAttempt(args, levels, first + i);
            const std::size_t worker = static_cast<std::size_t>(i % workers);
            if (workerLost[worker]) continue;
            if (r.outcome == SimOutcome::FAILED && r.movesPlayed < 0) {
                ++skipped;
                continue;
            }
            ++played;
            moves += std::max(0, r.movesPlayed);
            if (r.outcome == SimOutcome::NOT_RUN) {
                workerLost[worker] = true;
                fail(a, "crashed or hung",
                     "crashed or hung (see the worker line above)\n  replay: match3-sim bot " + a.path +
                         " --runs 1 --seed " + std::to_string(a.seed) + " --jobs 1 --policy random --check");
                continue;
            }
            std::string failure;
            const SoakMemory memory = parseMemory(notes[static_cast<std::size_t>(i)], failure);
            workerMemory[worker].push_back(memory.afterBytes);
            highestPeak = std::max(highestPeak, memory.peakBytes);
            if (memory.peakBytes > kMaxAttemptPeakBytes) {
                fail(a, "used too much memory",
                     std::string("used too much memory: the ") +
                         (simUnderAddressSanitizer() ? "heap in use" : "resident size") + " rose by " +
                         mebibytes(memory.peakBytes) +
                         " at the attempt's peak (at most " + mebibytes(kMaxAttemptPeakBytes) +
                         ")\n  replay: match3-sim bot " + a.path + " --runs 1 --seed " + std::to_string(a.seed) +
                         " --jobs 1 --policy random --check");
            }
            if (!failure.empty()) {
                // "tag|what|report" from the worker.
                const std::size_t one = failure.find('|');
                const std::size_t two = failure.find('|', one + 1);
                fail(a, kindOf(failure.substr(one + 1, two - one - 1)), failure.substr(two + 1));
            }
        }
        for (const std::string& p : problems) err << "match3-sim: soak: " << p << "\n";
        if (!memoryRound) continue;
        for (int w = 0; w < workers; ++w) {
            const std::vector<int64_t>& after = workerMemory[static_cast<std::size_t>(w)];
            if (after.size() < static_cast<std::size_t>(kMinMemoryRoundAttempts)) continue;
            const int64_t growth = after.back() - after[after.size() / 4];
            highestGrowth = std::max(highestGrowth, growth);
            if (growth <= kMaxGrowthBytes) continue;
            fail(soakAttempt(args, levels, first + w + workers * static_cast<long>(after.size() - 1)),
                 "memory grew",
                 "memory grew over " + std::to_string(after.size()) + " attempts in one process: by " +
                     mebibytes(growth) + " from the end of attempt " + std::to_string(after.size() / 4 + 1) +
                     " to the end of the last (at most " + mebibytes(kMaxGrowthBytes) + ")");
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& f : failures) err << "match3-sim: soak: " << f << "\n";
    if (failed > static_cast<int>(failures.size())) {
        err << "match3-sim: soak: " << failed - static_cast<int>(failures.size()) << " more failures not shown\n";
    }
    out << "soak: " << played << " mutated levels played (" << moves << " moves), " << skipped
        << " mutations the reader refused, " << failed << " failed, in " << static_cast<int>(seconds)
        << " s; seeds " << args.seed << " to " << args.seed + static_cast<unsigned>(next > 0 ? next - 1 : 0) << "\n";
    const char* figure = simUnderAddressSanitizer() ? "heap in use" : "resident size";
    out << "soak: memory: " << figure << " rose by at most " << mebibytes(highestPeak)
        << " at the peak of an attempt; " << figure << " grew by at most "
        << mebibytes(std::max<int64_t>(highestGrowth, 0)) << " over the " << memoryRoundAttempts
        << " attempts of each worker in its long round\n";
    for (const auto& [kind, count] : kinds) out << "soak: " << count << " x " << kind << "\n";
    if (!failures.empty()) out << "soak: the first failing levels are in " << args.soakOut << "\n";
    out.flush();
    return failures.empty() ? kSimExitOk : kSimExitIncomplete;
}
