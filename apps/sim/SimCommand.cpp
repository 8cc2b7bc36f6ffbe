/*
 * Takes one command line from its parsed arguments to an exit status. runSim settles help,
 * version, soak and report first, since these need no level here; for the rest it reads the moves,
 * then the level, and hands both to the function for that command. Results go to `out` and
 * problems to `err`, so JSON on `out` stays free of messages. Bad input ends with kSimExitUsage
 * before anything is played, while kSimExitIncomplete means that play began but was stuck, broke
 * an invariant or fell short.
 */
#include "sim/SimCommand.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "level/LevelFileLimits.h"

#include "level/Level.h"
#include "sim/SimArgs.h"
#include "sim/SimBot.h"
#include "sim/SimCheck.h"
#include "sim/SimJson.h"
#include "sim/SimSession.h"
#include "sim/SimSoak.h"
#include "sim/SimProgress.h"
#include "sim/SimRecordedRun.h"
#include "sim/SimReportCommand.h"
#include "sim/SimShow.h"

namespace {

// Formats with a set number of decimals whatever the stream's own settings are: fixed(12.345, 1)
// gives "12.3". The buffer holds 63 characters, and snprintf cuts anything longer.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int usageError(std::ostream& err, const std::string& message) {
    err << "match3-sim: " << message << "\n" << simUsage();
    return kSimExitUsage;
}

// Standard input, at most `limit` bytes.
bool readInput(std::istream& in, std::size_t limit, std::string& text, std::string& error) {
    char buffer[4096];
    // The last read usually comes up short and sets the fail state, yet its bytes still count:
    // 5000 bytes arrive as 4096 and then 904, the second only seen through gcount(). The read
    // after that gets nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so endless input is refused at most one buffer past the limit.
        // Input of exactly `limit` bytes is accepted.
        if (text.size() > limit) {
            error = "-: standard input holds more than " + std::to_string(limit / 1024) + " KiB";
            return false;
        }
    }
    // Reaching the end also leaves the stream failed, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) {
        error = "-: cannot read standard input";
        return false;
    }
    return true;
}

// The moves of `play`, from --moves or --moves-file; false with the message on a bad one.
bool readPlayMoves(const SimArgs& args, std::istream& in, std::vector<SimMove>& moves, std::string& error) {
    // A moves file wins over the --moves text, which is parsed only when no file is named. Parse
    // errors get the name of their source in front, "-" or "--moves".
    if (args.movesFile == "-") {
        std::string text;
        if (!readInput(in, kMaxMovesFileBytes, text, error)) return false;
        if (parseSimMoves(text, moves, error)) return true;
        error = "-: " + error;
        return false;
    }
    if (!args.movesFile.empty()) return readSimMovesFile(args.movesFile, moves, error);
    if (parseSimMoves(args.movesText, moves, error)) return true;
    error = "--moves: " + error;
    return false;
}

// Prints one JSON line for the board after the intro (move 0) and one after each move, refused
// moves included. A level that is lost still returns kSimExitOk; only a stuck attempt or a breach
// gives kSimExitIncomplete.
int runPlay(const SimArgs& args, const SimLevelFile& file, const std::vector<SimMove>& moves, std::ostream& out,
            std::ostream& err) {
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::start(file, args.seed, error);
    if (!session) {
        err << error << "\n";
        return kSimExitUsage;
    }
    bool bonusReported = false;
    // After the line that first shows the win, one more line after bonus time.
    const auto reportBonusOnce = [&](int move) {
        // The flag makes this safe to call after every move: the state may stay WON while further
        // moves are played, but bonus time is run and printed once.
        if (bonusReported || session->state() != SimPlayState::WON) return;
        bonusReported = true;
        session->finishBonusTime();
        // The snapshot repeats the number of the winning move and carries no accepted flag, as no
        // move was made. A win on move 7 thus gives two lines numbered 7.
        SimSnapshot bonus = session->snapshot(move, std::nullopt);
        bonus.bonusCoins = session->level().bonusCoins;
        out << simSnapshotJson(bonus) << "\n";
    };
    std::optional<SimInvariantCheck> check;
    SimBreach breach;
    breach.seed = args.seed;
    const auto broken = [&](const std::string& what) {
        breach.what = what;
        // The snapshots must be out before the message, so that the breach appears after the line
        // of the move that caused it when both streams share a terminal.
        out.flush();
        err << "match3-sim: " << describeBreach(file.path, breach) << "\n";
        return kSimExitIncomplete;
    };
    out << simSnapshotJson(session->snapshot(0, std::nullopt)) << "\n";
    if (args.check) {
        // The check takes its baseline here, after the intro and before any move, so the first
        // move is compared with the board as play began.
        check.emplace(*session);
        if (std::optional<std::string> what = check->checkRest(*session)) return broken(*what);
    }
    reportBonusOnce(0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        if (check) {
            // Must come before applyMove, because the squares of the swap can only be judged while
            // the pieces still stand where the player sees them. The move is recorded first too,
            // so that the replay command in a breach message includes the move that broke the
            // rule.
            check->beforeMove(*session, moves[i]);
            breach.moves.push_back(moves[i]);
        }
        const bool accepted = session->applyMove(moves[i]);
        out << simSnapshotJson(session->snapshot(k, accepted)) << "\n";
        if (check) {
            // Runs after the snapshot is printed and before bonus time, so the broken board is
            // shown and bonus scoring does not mix with the move's own changes.
            if (std::optional<std::string> what = check->afterMove(*session, accepted)) return broken(*what);
        }
        reportBonusOnce(k);
    }
    out.flush();
    if (session->state() != SimPlayState::STUCK) return kSimExitOk;
    err << "match3-sim: stuck: " << session->describeUnrest() << "\n";
    return kSimExitIncomplete;
}

// The text form of the report. Shares are scaled here: a winRate of 0.25 prints as "25.0 %". The
// line of breaches appears only with --check, since without it a zero would suggest that the
// invariants had been tested.
void printBotText(const SimBotReport& r, const SimBotRunInfo& info, std::ostream& out) {
    out << "level " << info.levelFile << ", policy " << info.policy << ", seed " << info.seed << ", " << r.runs
        << " attempts in " << info.jobs << (info.jobs == 1 ? " worker" : " workers") << "\n";
    out << "win rate: " << fixed(r.winRate * 100.0, 1) << " % (" << r.won << " won, " << r.failed << " failed, "
        << r.stuck << " stuck, " << r.notRun << " not run)\n";
    out << (info.timed ? "seconds" : "moves") << " left on wins: mean " << fixed(r.movesLeftMean, 2) << ", quartiles " << fixed(r.movesLeft.q1, 1)
        << " / " << fixed(r.movesLeft.median, 1) << " / " << fixed(r.movesLeft.q3, 1) << "\n";
    out << "stars on wins: 0: " << r.starsOnWins[0] << ", 1: " << r.starsOnWins[1] << ", 2: " << r.starsOnWins[2]
        << ", 3: " << r.starsOnWins[3] << "\n";
    out << "mean score: " << fixed(r.meanScore, 0) << "\n";
    out << "stuck: " << r.stuck << "\n";
    if (info.check) out << "invariant breaches: " << r.broken << "\n";
    out << "time: " << fixed(r.wallSeconds, 2) << " s wall, " << fixed(r.gameSeconds, 1)
        << " s of game time simulated\n";
}

int runBot(const SimArgs& args, const SimLevelFile& file, std::ostream& out, std::ostream& err) {
    // No more workers are reported than there are attempts: 8 jobs for 3 runs show as 3.
    SimBotRunInfo info{file.path, simPolicyName(args.policy), args.seed, std::min(args.jobs, args.runs)};
    info.check = args.check;
    info.timed = file.timeLimit > 0;
    // The attempts file is opened before the run, so that a bad path costs no attempts.
    std::ofstream attempts;
    if (!args.attemptsFile.empty()) {
        attempts.open(args.attemptsFile, std::ios::binary | std::ios::trunc);
        if (!attempts) {
            err << "match3-sim: --attempts " << args.attemptsFile << ": cannot write the file\n";
            return kSimExitUsage;
        }
    }
    out.flush();
    err.flush();
    SimRunSettings settings;
    settings.runs = args.runs;
    settings.seed = args.seed;
    settings.policy = args.policy;
    settings.jobs = args.jobs;
    settings.processes = args.processes;
    settings.silenceLimitSeconds = args.silenceLimitSeconds;
    settings.check = args.check;
    SimProgress progress(simTerminal(err), "level " + file.path, args.runs);
    const SimRecordedRun run = runRecordedAttempts(file, settings, &progress);
    // Ends the progress display before the messages below go to the same stream.
    progress.finish();
    SimBotReport report = summarizeAttempts(run.results, run.wallSeconds);
    report.problems = run.problems;
    for (const std::string& p : run.problems) err << "match3-sim: " << p << "\n";
    // This loop has to run before the report is printed, because it fills report.breaches. Every
    // record goes to the attempts file, but only those with trouble reach `err`.
    for (const SimAttemptRecord& record : run.records) {
        if (attempts.is_open()) attempts << simAttemptJson(record, file.path) << "\n";
        const std::string trouble = describeAttemptTrouble(file.path, record, args.check);
        if (trouble.empty()) continue;
        if (record.outcome == SimOutcome::BROKEN) report.breaches.push_back(trouble);
        err << "match3-sim: attempt " << record.attempt << ": " << trouble << "\n";
    }
    if (attempts.is_open()) {
        attempts.close();
        // Writes are buffered, so a full disk may only show once close() has flushed; hence the
        // test after closing.
        if (!attempts) err << "match3-sim: --attempts " << args.attemptsFile << ": the file could not be written whole\n";
    }
    if (args.json) {
        out << simBotReportJson(report, info) << "\n";
    } else {
        printBotText(report, info, out);
    }
    out.flush();
    // Lost attempts are ordinary results and do not count here; one attempt that was stuck, not
    // run or broken is enough for kSimExitIncomplete.
    return report.stuck > 0 || report.notRun > 0 || report.broken > 0 ? kSimExitIncomplete : kSimExitOk;
}

// The breach record is passed only with --check, and its presence is what turns the invariant
// checks on.
int runBench(const SimArgs& args, const SimLevelFile& file, std::ostream& out, std::ostream& err) {
    SimBreach breach;
    const SimBenchReport r = runSimBench(file, args.seed, args.benchMoves, args.check ? &breach : nullptr);
    if (r.broken > 0) err << "match3-sim: " << describeBreach(file.path, breach) << "\n";
    if (args.json) {
        out << simBenchReportJson(r, file.path) << "\n";
    } else {
        out << "level " << file.path << ": " << r.moves << " moves in " << r.attempts
            << (r.attempts == 1 ? " attempt" : " attempts") << " (" << r.stuck << " stuck)\n";
        out << "moves per second: " << fixed(r.movesPerSecond, 1) << "\n";
        out << "frames per move: " << fixed(r.framesPerMove, 1) << "\n";
        out << "game seconds per move: " << fixed(r.gameSecondsPerMove, 3) << "\n";
        out << "wall time: " << fixed(r.wallSeconds, 2) << " s playing, " << fixed(r.totalWallSeconds, 2)
            << " s in all\n";
    }
    out.flush();
    // Fewer moves than asked for also counts as incomplete, even with nothing stuck or broken.
    return r.stuck > 0 || r.broken > 0 || r.moves < args.benchMoves ? kSimExitIncomplete : kSimExitOk;
}

}  // namespace

int runSim(const std::vector<std::string>& argList, std::ostream& out, std::ostream& err) {
    std::istringstream none;
    // With no input stream given, "-" reads as empty input.
    return runSim(argList, none, out, err);
}

int runSim(const std::vector<std::string>& argList, std::istream& in, std::ostream& out, std::ostream& err) {
    SimArgs args;
    std::string error;
    if (!parseSimArgs(argList, args, error)) return usageError(err, error);
    if (args.command == SimCommandKind::HELP) {
        out << args.helpText;
        if (args.helpText.find("Subcommands:") != std::string::npos) out << "\n" << simUsage();
        return kSimExitOk;
    }
    if (args.command == SimCommandKind::VERSION) {
        out << "match3-sim " << MATCH3_TOOLS_VERSION << "\n";
        return kSimExitOk;
    }
    if (args.command == SimCommandKind::SOAK) return runSimSoak(args, out, err);
    if (args.command == SimCommandKind::REPORT) return runSimReport(args, out, err);
    std::vector<SimMove> moves;
    const bool takesMoves = args.command == SimCommandKind::PLAY || args.command == SimCommandKind::SHOW;
    if (takesMoves && !readPlayMoves(args, in, moves, error)) {
        err << "match3-sim: " << error << "\n";
        return kSimExitUsage;
    }
    SimLevelFile file;
    bool loaded = false;
    if (args.levelFile == "-") {
        std::string text;
        loaded = readInput(in, LevelFileLimits::kMaxFileBytes, text, error) &&
                 loadSimLevelText("-", std::move(text), file, error);
    } else {
        loaded = loadSimLevelFile(args.levelFile, file, error);
    }
    if (!loaded) {
        err << error << "\n";
        return kSimExitUsage;
    }
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a command is added. The last four have already returned above.
    switch (args.command) {
    case SimCommandKind::PLAY: return runPlay(args, file, moves, out, err);
    case SimCommandKind::BOT: return runBot(args, file, out, err);
    case SimCommandKind::BENCH: return runBench(args, file, out, err);
    case SimCommandKind::SHOW: return runSimShow(args, file, moves, simIsTerminal(out), out, err);
    case SimCommandKind::REPORT:
    case SimCommandKind::HELP:
    case SimCommandKind::VERSION:
    case SimCommandKind::SOAK: break;
    }
    return kSimExitOk;
}
