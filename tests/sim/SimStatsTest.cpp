// Statistics over bot attempts: quartiles by interpolation, and the summary that keeps wins,
// failures, stuck and unrun attempts apart.
#include <gtest/gtest.h>

#include "sim/SimStats.h"

namespace {

// A quartile sits at position p * (n - 1) of the sorted values. For 1, 2, 3, 4 the first is at
// 0.25 * 3 = 0.75, which gives 1 + 0.75 = 1.75. Input may be unsorted, and an empty list gives
// zeros.
TEST(SimStatsTest, QuartilesInterpolateBetweenOrderStatistics) {
    struct Case {
        std::vector<int> values;
        double q1, median, q3;
    };
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{4, 1, 3, 2}, 1.75, 2.5, 3.25},
        {{5, 1, 9, 3, 7}, 3, 5, 7},
        {{10, 0}, 2.5, 5, 7.5},
    };
    for (const Case& c : cases) {
        const SimQuartiles q = computeQuartiles(c.values);
        EXPECT_DOUBLE_EQ(q.q1, c.q1);
        EXPECT_DOUBLE_EQ(q.median, c.median);
        EXPECT_DOUBLE_EQ(q.q3, c.q3);
    }
}

SimAttemptResult attempt(int k, SimOutcome outcome, int movesLeft, int score, int stars, uint64_t frames) {
    SimAttemptResult r;
    r.attempt = k;
    r.outcome = outcome;
    r.movesLeft = movesLeft;
    r.score = score;
    r.stars = stars;
    r.frames = frames;
    return r;
}

TEST(SimStatsTest, SummaryCountsOutcomesAndAveragesOverTheRightAttempts) {
    const std::vector<SimAttemptResult> results = {
        attempt(0, SimOutcome::WON, 4, 30000, 2, 600),
        attempt(1, SimOutcome::FAILED, 0, 10000, 0, 1200),
        attempt(2, SimOutcome::WON, 8, 50000, 3, 600),
        attempt(3, SimOutcome::STUCK, 2, 20000, 1, 7200),
        attempt(4, SimOutcome::NOT_RUN, 0, 0, 0, 0),
    };
    const SimBotReport r = summarizeAttempts(results, 2.5);
    EXPECT_EQ(r.runs, 5);
    EXPECT_EQ(r.won, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.stuck, 1);
    EXPECT_EQ(r.notRun, 1);
    // Two wins out of all five attempts, the one that was not run included.
    EXPECT_DOUBLE_EQ(r.winRate, 0.4);
    EXPECT_DOUBLE_EQ(r.movesLeftMean, 6.0);  // wins only
    EXPECT_DOUBLE_EQ(r.movesLeft.median, 6.0);
    // The index is the number of stars. The stuck attempt earned one star but did not win, so slot
    // 1 stays 0.
    EXPECT_EQ(r.starsOnWins, (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(r.meanScore, 27500.0);  // the four that ran
    // Frames of all attempts at 60 a second: (600 + 1200 + 600 + 7200) / 60 = 160.
    EXPECT_DOUBLE_EQ(r.gameSeconds, 160.0);
    EXPECT_DOUBLE_EQ(r.wallSeconds, 2.5);
}

// With no wins the averages over wins have nothing to divide by, and with no attempts neither has
// the mean score; both must come out as 0.
TEST(SimStatsTest, NoWinsGivesZerosNotNaN) {
    const SimBotReport r = summarizeAttempts({attempt(0, SimOutcome::FAILED, 0, 100, 0, 60)}, 0.1);
    EXPECT_EQ(r.winRate, 0.0);
    EXPECT_EQ(r.movesLeftMean, 0.0);
    EXPECT_EQ(r.movesLeft.q3, 0.0);
    const SimBotReport none = summarizeAttempts({}, 0.0);
    EXPECT_EQ(none.runs, 0);
    EXPECT_EQ(none.meanScore, 0.0);
}

}  // namespace
