#include "sim/SimBot.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "level/Level.h"
#include "sim/SimCheck.h"
#include "sim/SimPolicy.h"

namespace {

using WallClock = std::chrono::steady_clock;

// A bot whose moves the layer keeps refusing, or a board that keeps offering none, would
// play for ever: after this many in a row the attempt counts as stuck. A board with no move
// at all gets a few idle frames to reshuffle; a board whose every offered move was refused
// (a guided step that asks for a move no piece allows) is stuck at once, since waiting changes
// nothing the bot could offer.
constexpr int kMaxRefusedInARow = 20;
constexpr int kMaxRoundsWithoutMove = 20;
// The time a player takes to find a move on a timed level: two seconds of game frames.
constexpr int kThinkingFrames = 120;

double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// Chooses and plays one move; false when the attempt should stop as stuck (or, with a check,
// broken: `breach` is then filled).
struct BotPlayer {
    BotPlayer(SimSession& s, SimPolicy p, unsigned rngSeed, unsigned sessionSeed, SimBreach* b)
        : session(s), policy(p), rng(rngSeed), breach(b) {
        if (breach) {
            breach->seed = sessionSeed;
            breach->what.clear();
            breach->moves.clear();
        }
        if (breach && breach->checked) {
            check.emplace(session);
            if (std::optional<std::string> what = check->checkRest(session)) broken(*what);
        }
    }

    SimSession& session;
    SimPolicy policy;
    std::mt19937 rng;
    SimBreach* breach;
    std::optional<SimInvariantCheck> check;
    bool isBroken = false;
    std::string stuckWhy;          // why step() gave up
    std::vector<SimMove> refused;  // since the last accepted move
    int roundsWithoutMove = 0;
    int accepted = 0;

    void broken(const std::string& what) {
        isBroken = true;
        breach->what = what;
    }

    bool apply(const SimMove& move) {
        if (breach) breach->moves.push_back(move);
        if (check) check->beforeMove(session, move);
        const bool taken = session.applyMove(move);
        if (check) {
            if (std::optional<std::string> what = check->afterMove(session, taken)) broken(*what);
        }
        return taken;
    }

    bool step() {
        if (isBroken) return false;
        // Against the clock a player spends time finding each move, while the bot would find it
        // at once: it takes a player's thinking time, so that timed levels are judged fairly.
        if (!session.level().usesMoves && refused.empty()) {
            session.wait(kThinkingFrames);
            if (session.state() != SimPlayState::PLAYING) return true;
        }
        Board* board = session.currentBoard();
        const std::optional<SimMove> move = board ? chooseBotMove(*board, policy, rng, refused) : std::nullopt;
        if (!move) {
            if (!refused.empty()) {
                stuckWhy = "every move the bot could offer was refused (" + std::to_string(refused.size()) + ")";
                return false;
            }
            if (++roundsWithoutMove > kMaxRoundsWithoutMove) {
                stuckWhy = "the board offered no move, and none after a reshuffle";
                return false;
            }
            session.runOn();
            return true;
        }
        if (apply(*move)) {
            ++accepted;
            roundsWithoutMove = 0;
            refused.clear();
            return !isBroken;
        }
        refused.push_back(*move);
        if (static_cast<int>(refused.size()) >= kMaxRefusedInARow) {
            stuckWhy = std::to_string(kMaxRefusedInARow) + " moves in a row were refused";
            return false;
        }
        return !isBroken;
    }
};

// Quotes a word for a POSIX shell when it needs it.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789_-+=/.,:@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string simReplayCommand(const std::string& levelFile, const SimBreach& breach) {
    std::string moves;
    for (const SimMove& m : breach.moves) {
        if (!moves.empty()) moves += ' ';
        moves += formatSimMove(m);
    }
    std::string command = "match3-sim play " + shellWord(levelFile) + " --seed " + std::to_string(breach.seed);
    if (!moves.empty()) command += " --moves " + shellWord(moves);
    if (breach.checked) command += " --check";
    return command;
}

std::string simBotReplayCommand(const std::string& levelFile, unsigned seed, const std::string& policy) {
    return "match3-sim bot " + shellWord(levelFile) + " --seed " + std::to_string(seed) + " --runs 1 --jobs 1 --policy " +
           shellWord(policy);
}

namespace {

std::string afterMoves(const SimBreach& breach) {
    if (breach.moves.empty()) return "after the intro";
    return "after move " + std::to_string(breach.moves.size()) + " (" + formatSimMove(breach.moves.back()) + ")";
}

}  // namespace

std::string describeBreach(const std::string& levelFile, const SimBreach& breach) {
    return "invariant broken " + afterMoves(breach) + " with seed " + std::to_string(breach.seed) + ": " + breach.what +
           "\n  replay: " + simReplayCommand(levelFile, breach);
}

std::string describeStuck(const std::string& levelFile, const SimBreach& breach) {
    return "stuck " + afterMoves(breach) + " with seed " + std::to_string(breach.seed) + ": " + breach.what +
           "\n  replay: " + simReplayCommand(levelFile, breach);
}

SimAttemptResult playBotAttempt(const SimLevelFile& file, unsigned seed, SimPolicy policy, SimBreach* breach,
                                SimAttemptRecord* record) {
    SimAttemptResult result;
    std::string error;
    if (record) {
        *record = SimAttemptRecord();
        record->seed = seed;
        record->policy = simPolicyName(policy);
    }
    std::unique_ptr<SimSession> session = SimSession::start(file, seed, error);
    if (!session) {
        if (record) record->why = error;
        return result;
    }
    // The random bot draws from its own generator: the game's draws stay those of the seed.
    BotPlayer bot(*session, policy, seed, seed, breach);
    bool stuck = bot.isBroken;
    while (!stuck && session->state() == SimPlayState::PLAYING) stuck = !bot.step();

    result.movesLeft = session->movesLeft();
    result.movesPlayed = bot.accepted;
    if (bot.isBroken) {
        result.outcome = SimOutcome::BROKEN;
    } else if (stuck || session->state() == SimPlayState::STUCK) {
        result.outcome = SimOutcome::STUCK;
        if (breach) {
            breach->what = session->state() == SimPlayState::STUCK
                               ? "no progress for 120 s of game time (" + session->describeUnrest() + ")"
                               : bot.stuckWhy;
        }
    } else if (session->state() == SimPlayState::WON) {
        result.outcome = session->finishBonusTime() ? SimOutcome::WON : SimOutcome::STUCK;
        if (result.outcome == SimOutcome::STUCK && breach) {
            breach->what = "bonus time made no progress for 120 s of game time (" + session->describeUnrest() + ")";
        }
    } else {
        result.outcome = SimOutcome::FAILED;
    }
    result.score = session->level().score;
    result.stars = session->stars();
    result.frames = session->frames();
    if (record) {
        record->outcome = result.outcome;
        record->movesUsed = result.movesPlayed;
        record->movesLeft = result.movesLeft;
        record->score = result.score;
        record->stars = result.stars;
        const Level& level = session->level();
        for (int i = 0; i < level.getTargetCount() && i < kMaxLevelTargets; ++i) {
            record->targets.push_back({level.targets[i].code, std::max(level.targets[i].remaining, 0)});
        }
        for (int k = 0; k < kSimSpecialKinds; ++k) {
            record->specials[static_cast<std::size_t>(k)] = level.statistics.generateElems[k];
        }
        record->cascades = session->cascades();
        record->reshuffles = session->reshuffles();
        if (breach) {
            record->moves = breach->moves;
            if (result.outcome == SimOutcome::STUCK || result.outcome == SimOutcome::BROKEN) record->why = breach->what;
        }
    }
    return result;
}

SimBenchReport runSimBench(const SimLevelFile& file, unsigned seed, int moves, SimBreach* breach) {
    SimBenchReport report;
    const WallClock::time_point begin = WallClock::now();
    double playSeconds = 0.0;
    // A level that cannot even start would loop here for ever: a few failed starts end the bench.
    int failedStarts = 0;
    while (report.moves < moves && failedStarts < 3) {
        std::string error;
        const unsigned attemptSeed = seed + static_cast<unsigned>(report.attempts);
        std::unique_ptr<SimSession> session = SimSession::start(file, attemptSeed, error);
        ++report.attempts;
        if (!session) {
            ++failedStarts;
            continue;
        }
        BotPlayer bot(*session, SimPolicy::HINT, seed, attemptSeed, breach);
        bool stuck = bot.isBroken;
        const WallClock::time_point start = WallClock::now();
        const uint64_t framesBefore = session->frames();
        while (!stuck && session->state() == SimPlayState::PLAYING && report.moves + bot.accepted < moves) {
            stuck = !bot.step();
        }
        playSeconds += secondsSince(start);
        report.frames += session->frames() - framesBefore;
        report.moves += bot.accepted;
        if (bot.isBroken) {
            ++report.broken;
            break;
        }
        if (stuck || session->state() == SimPlayState::STUCK) ++report.stuck;
        // An attempt that takes no move at all would never finish the bench.
        if (bot.accepted == 0) ++failedStarts;
    }
    report.wallSeconds = playSeconds;
    report.totalWallSeconds = secondsSince(begin);
    if (report.moves > 0) {
        report.framesPerMove = static_cast<double>(report.frames) / report.moves;
        report.gameSecondsPerMove = report.framesPerMove / 60.0;
    }
    if (playSeconds > 0.0) report.movesPerSecond = report.moves / playSeconds;
    return report;
}
