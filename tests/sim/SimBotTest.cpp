// The bots and the bot and bench commands, through the real layer: the hint bot plays the
// board's own hint, the random bot only moves the board accepts, a recorded game replays to
// the same states, and a bot run gives the same statistics whatever the number of workers.
#include <gtest/gtest.h>

#include <random>

#include "SimTestSupport.h"
#include "board/Board.h"
#include "candy/CandySprite.h"
#include "sim/SimBot.h"
#include "sim/SimJson.h"
#include "sim/SimPolicy.h"
#include "sim/SimSession.h"

namespace {

using sim_test::parseJson;
using sim_test::runSimCommand;
using sim_test::starterLevel;

SimLevelFile load(const std::string& path) {
    SimLevelFile file;
    std::string error;
    EXPECT_TRUE(loadSimLevelFile(path, file, error)) << error;
    return file;
}

bool isHintPiece(const Board& board, int row, int col) {
    const CandySprite* candy = board.getCandy(row, col);
    return candy && board._hintCandies.contains(const_cast<CandySprite*>(candy));
}

TEST(SimBotTest, HintBotPlaysTheBoardsHintAndItsGameReplays) {
    const SimLevelFile file = load(starterLevel(1));
    std::string error;
    std::unique_ptr<SimSession> played = SimSession::start(file, 21, error);
    ASSERT_TRUE(played) << error;
    std::mt19937 rng(21);
    std::vector<SimMove> moves;
    std::vector<std::string> states;
    while (played->state() == SimPlayState::PLAYING && moves.size() < 8) {
        Board& board = *played->currentBoard();
        const std::optional<SimMove> move = chooseBotMove(board, SimPolicy::HINT, rng);
        ASSERT_TRUE(move);
        // The move is the one the hint pulse shows: the piece it moves into the match pulses.
        const pro::IntVec2 other = pro::IntVec2(move->row, move->col) + pro::getDirectionOffset(move->direction);
        EXPECT_TRUE(isHintPiece(board, move->row, move->col) || isHintPiece(board, other.x, other.y))
            << formatSimMove(*move);
        EXPECT_TRUE(played->applyMove(*move)) << formatSimMove(*move);
        moves.push_back(*move);
        states.push_back(simSnapshotJson(played->snapshot(static_cast<int>(moves.size()), true)));
    }
    ASSERT_FALSE(moves.empty());
    played.reset();

    std::unique_ptr<SimSession> replay = SimSession::start(file, 21, error);
    ASSERT_TRUE(replay) << error;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_TRUE(replay->applyMove(moves[i]));
        EXPECT_EQ(simSnapshotJson(replay->snapshot(static_cast<int>(i) + 1, true)), states[i]) << "after move " << i + 1;
    }
}

TEST(SimBotTest, RandomBotPlaysOnlyMovesTheLayerTakes) {
    const SimLevelFile file = load(starterLevel(6));
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::start(file, 5, error);
    ASSERT_TRUE(session) << error;
    std::mt19937 rng(5);
    for (int i = 0; i < 8 && session->state() == SimPlayState::PLAYING; ++i) {
        const int before = session->movesLeft();
        const std::optional<SimMove> move = chooseBotMove(*session->currentBoard(), SimPolicy::RANDOM, rng);
        ASSERT_TRUE(move);
        EXPECT_TRUE(session->applyMove(*move)) << formatSimMove(*move);
        EXPECT_EQ(session->movesLeft(), before - 1);
    }
}

TEST(SimBotTest, BotStatisticsDoNotDependOnTheNumberOfThreadsOrWorkers) {
    const std::string level = starterLevel(3);
    const auto one = runSimCommand({"bot", level, "--runs", "4", "--seed", "9", "--json"});
    const auto three = runSimCommand({"bot", level, "--runs", "4", "--seed", "9", "--json", "--jobs", "3"});
    const auto processes =
        runSimCommand({"bot", level, "--runs", "4", "--seed", "9", "--json", "--jobs", "3", "--processes"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    ASSERT_EQ(processes.status, 0) << processes.err;
    auto a = parseJson(one.out);
    auto b = parseJson(three.out);
    auto c = parseJson(processes.out);
    EXPECT_EQ(a["runs"].GetInt(), 4);
    EXPECT_EQ(a["won"].GetInt() + a["failed"].GetInt(), 4);
    EXPECT_EQ(a["stuck"].GetInt(), 0);
    EXPECT_GT(a["game_seconds"].GetDouble(), 0.0);
    EXPECT_EQ(b["jobs"].GetInt(), 3);
    for (auto* doc : {&a, &b, &c}) {
        doc->RemoveMember("wall_seconds");
        doc->RemoveMember("jobs");
    }
    EXPECT_TRUE(a == b) << one.out << "\n" << three.out;
    EXPECT_TRUE(a == c) << one.out << "\n" << processes.out;
}

TEST(SimBotTest, BotTextReportNamesEveryFigure) {
    const auto run = runSimCommand({"bot", sim_test::fixture("win_in_one.txt"), "--runs", "2", "--policy", "random"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* part : {"win rate: 100.0 % (2 won, 0 failed, 0 stuck, 0 not run)", "moves left on wins: mean ",
                             "stars on wins:", "mean score:", "stuck: 0", "s of game time simulated"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
}

TEST(SimBotTest, BenchPlaysTheMovesAndReportsFramesPerMove) {
    const auto run = runSimCommand({"bench", sim_test::fixture("one_move.txt"), "--moves", "3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto doc = parseJson(run.out);
    // The level has one move, so three moves take three attempts.
    EXPECT_EQ(doc["moves"].GetInt(), 3);
    EXPECT_EQ(doc["attempts"].GetInt(), 3);
    EXPECT_EQ(doc["stuck"].GetInt(), 0);
    EXPECT_GT(doc["frames_per_move"].GetDouble(), 9.0);  // at least the 0.15 s swap
    EXPECT_NEAR(doc["game_seconds_per_move"].GetDouble(), doc["frames_per_move"].GetDouble() / 60.0, 1e-3);
}

TEST(SimBotTest, LinkedBoardsLevelMovesOnToTheSecondBoard) {
    // Starter level 8: the jelly of board 0 cleared, play goes on on board 1, which the state
    // lines then show.
    const SimLevelFile file = load(starterLevel(8));
    bool reachedSecond = false;
    for (unsigned seed = 1; seed <= 5 && !reachedSecond; ++seed) {
        std::string error;
        std::unique_ptr<SimSession> session = SimSession::start(file, seed, error);
        ASSERT_TRUE(session) << error;
        EXPECT_EQ(session->snapshot(0, std::nullopt).board, 0);
        std::mt19937 rng(seed);
        while (session->state() == SimPlayState::PLAYING && !reachedSecond) {
            const std::optional<SimMove> move = chooseBotMove(*session->currentBoard(), SimPolicy::HINT, rng);
            ASSERT_TRUE(move);
            session->applyMove(*move);
            const SimSnapshot s = session->snapshot(1, true);
            reachedSecond = s.board == 1;
            if (reachedSecond) {
                // Board 1 starts with its four jellies (floor type 35) on row 1.
                int jellies = 0;
                for (const SimCell& cell : s.cells) jellies += cell.bottom && cell.bottom->type == 35 ? 1 : 0;
                EXPECT_GT(jellies, 0);
            }
        }
    }
    EXPECT_TRUE(reachedSecond);
}

// A guided step that asks for a tap (no piece goes off when tapped) refuses every move: the
// attempt is stuck at once, by both bots, and the bench ends instead of waiting for ever. A
// won level with thousands of moves left spends long in bonus time, but every step of it makes
// progress, so it is won, not stuck.
TEST(SimBotTest, AttemptsEndAsTheirBoardsAllow) {
    struct Case {
        const char* fixture;
        SimPolicy policy;
        SimOutcome outcome;
        int movesLeft;
    };
    const Case cases[] = {
        {"guided_tap.txt", SimPolicy::HINT, SimOutcome::STUCK, 5},
        {"guided_tap.txt", SimPolicy::RANDOM, SimOutcome::STUCK, 5},
        {"win_with_3000_moves.txt", SimPolicy::HINT, SimOutcome::WON, 2999},
    };
    for (const Case& c : cases) {
        const SimAttemptResult result = playBotAttempt(load(sim_test::fixture(c.fixture)), 1, c.policy);
        EXPECT_EQ(result.outcome, c.outcome) << c.fixture << " " << simPolicyName(c.policy);
        EXPECT_EQ(result.movesLeft, c.movesLeft) << c.fixture;
    }
    // The stuck attempt says why, with a play command line that shows it.
    SimBreach record;
    record.checked = false;
    EXPECT_EQ(playBotAttempt(load(sim_test::fixture("guided_tap.txt")), 4, SimPolicy::HINT, &record).outcome,
              SimOutcome::STUCK);
    EXPECT_EQ(record.what.rfind("every move the bot could offer was refused (", 0), 0u) << record.what;
    ASSERT_FALSE(record.moves.empty());
    EXPECT_EQ(formatSimMove(record.moves.front()), "2,2,tap") << "the step's own move is tried first";
    const std::string report = describeStuck("guided_tap.txt", record);
    EXPECT_NE(report.find("\n  replay: match3-sim play guided_tap.txt --seed 4 --moves '2,2,tap "), std::string::npos)
        << report;
    EXPECT_EQ(report.find("--check"), std::string::npos) << report;

    const SimBenchReport bench = runSimBench(load(sim_test::fixture("guided_tap.txt")), 1, 10);
    EXPECT_EQ(bench.moves, 0);
    EXPECT_GT(bench.stuck, 0);
}

// A guided swap takes only its own move: both bots play it first, as a player following the
// hand does, instead of offering moves the step refuses until the attempt counts as stuck.
TEST(SimBotTest, BothBotsPlayTheGuidedMoveFirst) {
    const SimLevelFile file = load(sim_test::fixture("guided_swap.txt"));
    for (const SimPolicy policy : {SimPolicy::HINT, SimPolicy::RANDOM}) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SimBreach record;
            record.checked = false;
            const SimAttemptResult result = playBotAttempt(file, seed, policy, &record);
            EXPECT_EQ(result.outcome, SimOutcome::WON) << simPolicyName(policy) << " seed " << seed;
            ASSERT_FALSE(record.moves.empty());
            EXPECT_EQ(formatSimMove(record.moves.front()), "4,2,right") << simPolicyName(policy) << " seed " << seed;
        }
    }
}

// Against the clock the bot takes a player's two seconds to find each move, so a timed level
// is judged with the time a person needs; a level counting moves is played without a pause.
TEST(SimBotTest, OnATimedLevelTheBotThinksBeforeEachMove) {
    const SimAttemptResult timed = playBotAttempt(load(sim_test::fixture("timed_long.txt")), 1, SimPolicy::HINT);
    ASSERT_GT(timed.movesPlayed, 5);
    // Each move took its swap and cascade, and two seconds before it, off the 150 s clock.
    EXPECT_LE(timed.movesLeft, 150 - 2 * timed.movesPlayed) << timed.movesPlayed << " moves";
    const SimAttemptResult moves = playBotAttempt(load(starterLevel(1)), 1, SimPolicy::HINT);
    ASSERT_GT(moves.movesPlayed, 0);
    EXPECT_LT(moves.frames, static_cast<uint64_t>(moves.movesPlayed) * 120);
}

TEST(SimBotTest, EveryStarterLevelPlaysToAnEnd) {
    for (int n = 1; n <= 11; ++n) {
        const SimLevelFile file = load(starterLevel(n));
        const SimAttemptResult result = playBotAttempt(file, 1, SimPolicy::HINT);
        EXPECT_TRUE(result.outcome == SimOutcome::WON || result.outcome == SimOutcome::FAILED)
            << "level " << n << ": " << simOutcomeName(result.outcome);
        EXPECT_GT(result.movesPlayed, 0) << "level " << n;
    }
}

}  // namespace
