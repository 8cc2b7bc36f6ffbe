#include "sim/SimBot.h"

#include <chrono>
#include <random>
#include <string>

#include "level/Level.h"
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

double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// Chooses and plays one move; false when the attempt should stop as stuck.
struct BotPlayer {
    BotPlayer(SimSession& s, SimPolicy p, unsigned seed) : session(s), policy(p), rng(seed) {}

    SimSession& session;
    SimPolicy policy;
    std::mt19937 rng;
    std::vector<SimMove> refused;  // since the last accepted move
    int roundsWithoutMove = 0;
    int accepted = 0;

    bool step() {
        Board* board = session.currentBoard();
        const std::optional<SimMove> move = board ? chooseBotMove(*board, policy, rng, refused) : std::nullopt;
        if (!move) {
            if (!refused.empty()) return false;
            if (++roundsWithoutMove > kMaxRoundsWithoutMove) return false;
            session.runOn();
            return true;
        }
        if (session.applyMove(*move)) {
            ++accepted;
            roundsWithoutMove = 0;
            refused.clear();
            return true;
        }
        refused.push_back(*move);
        return static_cast<int>(refused.size()) < kMaxRefusedInARow;
    }
};

}  // namespace

SimAttemptResult playBotAttempt(const SimLevelFile& file, unsigned seed, SimPolicy policy) {
    SimAttemptResult result;
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::start(file, seed, error);
    if (!session) return result;
    // The random bot draws from its own generator: the game's draws stay those of the seed.
    BotPlayer bot(*session, policy, seed);
    bool stuck = false;
    while (!stuck && session->state() == SimPlayState::PLAYING) stuck = !bot.step();

    result.movesLeft = session->movesLeft();
    result.movesPlayed = bot.accepted;
    if (stuck || session->state() == SimPlayState::STUCK) {
        result.outcome = SimOutcome::STUCK;
    } else if (session->state() == SimPlayState::WON) {
        result.outcome = session->finishBonusTime() ? SimOutcome::WON : SimOutcome::STUCK;
    } else {
        result.outcome = SimOutcome::FAILED;
    }
    result.score = session->level().score;
    result.stars = session->stars();
    result.frames = session->frames();
    return result;
}

SimBenchReport runSimBench(const SimLevelFile& file, unsigned seed, int moves) {
    SimBenchReport report;
    const WallClock::time_point begin = WallClock::now();
    double playSeconds = 0.0;
    // A level that cannot even start would loop here for ever: a few failed starts end the bench.
    int failedStarts = 0;
    while (report.moves < moves && failedStarts < 3) {
        std::string error;
        std::unique_ptr<SimSession> session = SimSession::start(file, seed + static_cast<unsigned>(report.attempts), error);
        ++report.attempts;
        if (!session) {
            ++failedStarts;
            continue;
        }
        BotPlayer bot(*session, SimPolicy::HINT, seed);
        bool stuck = false;
        const WallClock::time_point start = WallClock::now();
        const uint64_t framesBefore = session->frames();
        while (!stuck && session->state() == SimPlayState::PLAYING && report.moves + bot.accepted < moves) {
            stuck = !bot.step();
        }
        playSeconds += secondsSince(start);
        report.frames += session->frames() - framesBefore;
        report.moves += bot.accepted;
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
