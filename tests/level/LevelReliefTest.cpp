// Difficulty relief: how the colour weights move after many failures, that the moves compound
// over retries of the same level object, and that compounding never overflows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "level/Level.h"
#include "LevelRulesFixtures.h"
#include "pro/Math.h"

using level_rules_test::loadRulesLevel;

namespace {

// relief_six_colours.txt: the six colours at weight 100 each (file weight 10), blue (2) is the
// colour of the level's target.
constexpr int kFileWeight = 100;
constexpr int kBlueSlot = 1;

std::vector<int> weightsOf(const Level& level) {
    return std::vector<int>(level.colorWeights, level.colorWeights + level.colorCount);
}

}  // namespace

TEST(LevelRelief, FewerThanNineFailuresChangeNothingAndDrawNothing) {
    Level level;
    loadRulesLevel(level, "relief_six_colours.txt");
    const std::vector<int> before = weightsOf(level);
    for (int failures : {-1, 0, 7, 8}) {
        pro::Math::seed(3);
        level.adjustDifficulty(failures);
        const int next = pro::Math::generator().next();
        pro::Math::seed(3);
        EXPECT_EQ(next, pro::Math::generator().next()) << failures;
    }
    EXPECT_EQ(weightsOf(level), before);
}

// Relief starts at exactly the ninth failure: already then every colour moves by at least 7.5 %
// (from 100 to 107 or more, or to 92 or less).
TEST(LevelRelief, TheNinthFailureStartsTheRelief) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Level level;
        loadRulesLevel(level, "relief_six_colours.txt");
        std::srand(seed);
        level.adjustDifficulty(9);
        for (int w : weightsOf(level)) {
            EXPECT_TRUE(w >= 107 || w <= 92) << "seed " << seed << ": weight " << w;
        }
        EXPECT_GT(level.colorWeights[kBlueSlot], kFileWeight) << "seed " << seed;
    }
}

TEST(LevelRelief, TheTargetColourAndHalfTheTableAreFavoured) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Level level;
        loadRulesLevel(level, "relief_six_colours.txt");
        pro::Math::seed(seed);
        level.adjustDifficulty(15);
        const std::vector<int> weights = weightsOf(level);
        // With 15 failures every colour moves by at least 12.5 %: three up, three down.
        const int heavier = static_cast<int>(std::count_if(weights.begin(), weights.end(),
                                                           [](int w) { return w > kFileWeight; }));
        EXPECT_EQ(heavier, 3) << "seed " << seed;
        EXPECT_GT(weights[kBlueSlot], kFileWeight) << "seed " << seed;
        const int largest = *std::max_element(weights.begin(), weights.end());
        for (int w : weights) {
            EXPECT_LE(w, kFileWeight * 3 / 2) << "seed " << seed;
            EXPECT_GE(w, largest / 5) << "seed " << seed;
        }
    }
}

TEST(LevelRelief, MoreThanFifteenFailuresCountAsFifteen) {
    Level twenty;
    Level fifteen;
    loadRulesLevel(twenty, "relief_six_colours.txt");
    loadRulesLevel(fifteen, "relief_six_colours.txt");
    pro::Math::seed(9);
    twenty.adjustDifficulty(20);
    pro::Math::seed(9);
    fifteen.adjustDifficulty(15);
    EXPECT_EQ(weightsOf(twenty), weightsOf(fifteen));

    Level nine;
    loadRulesLevel(nine, "relief_six_colours.txt");
    pro::Math::seed(9);
    nine.adjustDifficulty(9);
    EXPECT_NE(weightsOf(nine), weightsOf(fifteen));
}

TEST(LevelRelief, ReliefCompoundsOverRetriesOfTheSameLevel) {
    Level level;
    loadRulesLevel(level, "relief_six_colours.txt");
    pro::Math::seed(13);
    level.adjustDifficulty(15);
    const std::vector<int> once = weightsOf(level);
    level.reset();  // a retry keeps the adjusted weights
    EXPECT_EQ(weightsOf(level), once);
    level.adjustDifficulty(15);
    EXPECT_GT(level.colorWeights[kBlueSlot], once[kBlueSlot]);

    // Loading the file anew brings its weights back.
    loadRulesLevel(level, "relief_six_colours.txt");
    EXPECT_EQ(weightsOf(level), std::vector<int>(6, kFileWeight));
}

TEST(LevelRelief, CompoundedWeightsStayCappedAndKeepTheirShape) {
    Level level;
    loadRulesLevel(level, "relief_six_colours.txt");
    pro::Math::seed(19);
    for (int retry = 0; retry < 300; ++retry) {
        level.reset();
        level.adjustDifficulty(15);
        const std::vector<int> weights = weightsOf(level);
        const int largest = *std::max_element(weights.begin(), weights.end());
        ASSERT_LE(largest, Level::kMaxColorWeight) << "retry " << retry;
        for (int w : weights) ASSERT_GE(w, largest / 5) << "retry " << retry;
    }
    // After hundreds of retries the target colour is still favoured and draws still work.
    const std::vector<int> weights = weightsOf(level);
    const int largest = *std::max_element(weights.begin(), weights.end());
    EXPECT_GT(largest, Level::kMaxColorWeight / 2);
    EXPECT_GT(weights[kBlueSlot], largest / 5);
    int blue = 0;
    for (int i = 0; i < 600; ++i) blue += level.getRandomColor() == CandyColor::BLUE ? 1 : 0;
    EXPECT_GT(blue, 100);  // an even table would give about 100 of 600
}
