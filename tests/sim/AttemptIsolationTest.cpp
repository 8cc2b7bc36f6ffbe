// One worker of the bot plays many attempts in one process: what one attempt leaves behind must
// not reach the next. Attempt B is played alone, then after attempts that end with state of
// their own still set (lava broken in the last turn, bonus time over), and must give the same
// board, score and bot result every time.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "AttemptOutcome.h"
#include "candy/kinds/LavaCandySprite.h"
#include "sim/SimBot.h"
#include "sim/SimLevelFile.h"

namespace {

using sim_test::AttemptOutcome;
using sim_test::playAttempt;

// B: lava on jelly. After its first turn the lava spreads, unless a lava broke in that turn.
constexpr const char* kLevelB = "recorded/lava_jelly.txt";
constexpr int kNumberB = 21;
constexpr unsigned kSeedB = 7;
constexpr const char* kMovesB = "2,5,right 0,2,down 0,4,down 0,3,down 3,2,down 3,2,right";

// A: the same board with a small target; it is won in two moves, and the stripes of its bonus
// time break lava after the last turn has started, so lava counted in it is still counted when
// the attempt ends.
constexpr const char* kLevelA = "attempts/lava_bonus.txt";
constexpr unsigned kSeedA = 1;
constexpr const char* kMovesA = "3,1,right 3,2,right";

void playAttemptA() {
    const AttemptOutcome a = playAttempt(kLevelA, 1, kSeedA, kMovesA);
    ASSERT_EQ(a.state, "won");
    // What makes A a test for B: it ends with lava counted that no new turn took back.
    ASSERT_GT(LavaCandySprite::_explodedCount, 0) << "attempt A no longer leaves state behind; pick another";
}

TEST(AttemptIsolationTest, AnAttemptPlaysTheSameAloneAndAfterAnother) {
    const AttemptOutcome alone = playAttempt(kLevelB, kNumberB, kSeedB, kMovesB);
    ASSERT_EQ(alone.state, "playing");
    playAttemptA();
    const AttemptOutcome afterA = playAttempt(kLevelB, kNumberB, kSeedB, kMovesB);
    EXPECT_EQ(afterA.state, alone.state);
    EXPECT_EQ(afterA.score, alone.score);
    EXPECT_EQ(afterA.movesLeft, alone.movesLeft);
    EXPECT_EQ(afterA.cells, alone.cells) << "alone:\n" << alone.cells << "after A:\n" << afterA.cells;
}

TEST(AttemptIsolationTest, BotResultsDoNotDependOnTheAttemptsBefore) {
    SimLevelFile file;
    std::string error;
    ASSERT_TRUE(loadSimLevelFile(std::string(MATCH3_FIXTURES) + "/" + kLevelB, file, error)) << error;
    const SimAttemptResult alone = playBotAttempt(file, kSeedB, SimPolicy::HINT);
    ASSERT_NE(alone.outcome, SimOutcome::NOT_RUN);
    playAttemptA();
    const SimAttemptResult afterA = playBotAttempt(file, kSeedB, SimPolicy::HINT);
    EXPECT_EQ(afterA.outcome, alone.outcome);
    EXPECT_EQ(afterA.score, alone.score);
    EXPECT_EQ(afterA.movesLeft, alone.movesLeft);
    EXPECT_EQ(afterA.movesPlayed, alone.movesPlayed);
    EXPECT_EQ(afterA.frames, alone.frames);
}

// The state an attempt keeps outside its objects is per thread: attempt B on a fresh thread, where
// nothing ran before, plays as it does on this thread after attempt A. (The engine's director is
// still one for the process, so the two run one after the other.)
TEST(AttemptIsolationTest, AnAttemptPlaysTheSameOnAFreshThread) {
    playAttemptA();
    const AttemptOutcome here = playAttempt(kLevelB, kNumberB, kSeedB, kMovesB);
    AttemptOutcome there;
    std::thread thread([&there] { there = playAttempt(kLevelB, kNumberB, kSeedB, kMovesB); });
    thread.join();
    EXPECT_EQ(there.state, here.state);
    EXPECT_EQ(there.score, here.score);
    EXPECT_EQ(there.cells, here.cells);
}

}  // namespace
