// Moves, score, stars, targets and reservations of a level attempt, and challenge numbering.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "level/Level.h"
#include "level/LevelTarget.h"
#include "LevelRulesFixtures.h"

using level_rules_test::loadRulesLevel;

namespace {

// Plain red pieces match both red targets of two_red_targets.txt, which lets the tests below see
// which of two equal targets is served first.
constexpr CandyKind kRed{CandyType::COLOR, CandyColor::RED, 0, 0};
constexpr CandyKind kLava{CandyType::LAVA, CandyColor::NONE, 0, 0};

}  // namespace

// The score is written straight into the field, so each case stands alone. The pairs sit on both
// sides of each threshold: 999 gives no star and 1000 gives one, so reaching a threshold is
// enough.
TEST(LevelRules, StarsFollowTheThreeThresholds) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // 1000, 2000, 3000
    const std::pair<int, int> cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {99999, 3}};
    for (const auto& [score, stars] : cases) {
        level.score = score;
        EXPECT_EQ(level.getStar(), stars) << "score " << score;
    }
}

TEST(LevelRules, MovesAreTakenOnlyWhileSomeAreLeftAndEveryChangeIsAnnounced) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // 20 moves
    std::vector<int> announced;
    // The callback keeps a reference to the local vector, so it may run only while this test's
    // scope is alive.
    level.onMovesChanged = [&](int remaining) { announced.push_back(remaining); };

    level.remaining = 3;
    // The return value is the number of moves really taken. Asking for 5 with 3 left takes 3 and
    // stops at 0, which is the first entry in the announced list.
    EXPECT_EQ(level.decRemainMove(5), 3);
    EXPECT_EQ(level.remaining, 0);
    level.onNewTurn();  // nothing left: no change, no call
    EXPECT_EQ(level.remaining, 0);
    // Zero and negative amounts are ignored without a call. If -2 were applied, the count would
    // fall below 0 and an extra entry would appear in the list.
    level.incRemainMove(0);
    level.incRemainMove(-2);
    EXPECT_EQ(level.remaining, 0);
    level.incRemainMove(5);
    level.onNewTurn();
    level.onTick();  // a move-limited level ignores the clock
    EXPECT_EQ(level.decRemainTime(-1), 0);
    EXPECT_EQ(level.remaining, 4);
    // 0 comes from the clamped take, 5 from the refill and the first 4 from the new turn. The
    // second 4 comes from the clock calls after it: an announcement may repeat an unchanged count,
    // so a listener must not treat each call as a move spent.
    EXPECT_EQ(announced, (std::vector<int>{0, 5, 4, 4}));
}

TEST(LevelRules, ATimedLevelStartsWithItsSecondsAndOnlyTheClockTakesThem) {
    Level level;
    loadRulesLevel(level, "timed.txt");  // 45 seconds
    ASSERT_FALSE(level.usesMoves);
    EXPECT_EQ(level.remaining, 45);
    std::vector<int> announced;
    level.onMovesChanged = [&](int remaining) { announced.push_back(remaining); };
    level.onNewTurn();  // a move costs no time
    level.onTick();
    level.onTick();
    EXPECT_EQ(level.remaining, 43);
    EXPECT_EQ(level.decRemainTime(5), 5);
    // Writing the field directly announces nothing, so the list still ends with the 38 left by 43
    // - 5.
    level.remaining = 0;
    level.onTick();  // the clock stops at 0
    EXPECT_EQ(level.remaining, 0);
    EXPECT_EQ(announced, (std::vector<int>{44, 43, 38}));
    level.incRemainMove(15);  // bought seconds
    level.reset();
    EXPECT_EQ(level.remaining, 45) << "a new attempt starts with the level's seconds";
}

TEST(LevelRules, ScoreIsAddedAndAnnounced) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");
    int announced = -1;
    // The callback receives the new total, not the points just added: 1210 rather than 610. The
    // starting -1 cannot be mistaken for either.
    level.onScoreChanged = [&](int score) { announced = score; };
    level.addScore(600);
    level.addScore(610);
    EXPECT_EQ(level.score, 1210);
    EXPECT_EQ(announced, 1210);
}

TEST(LevelRules, APieceCountsOnlyForTheFirstUnfinishedTargetThatAcceptsIt) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // red x2, red x5, lava x1
    std::vector<std::pair<int, int>> changes;
    level.onTargetChanged = [&](int index, int remaining) { changes.emplace_back(index, remaining); };

    // The first two reds take target 0 from 2 to 0, and the third falls through to target 1, from
    // 5 to 4. With the lava piece still open, the total left is 0 + 4 + 1 = 5.
    for (int i = 0; i < 3; ++i) level.onCandyAcquired(kRed);
    level.onCandyAcquired(CandyKind{CandyType::COLOR, CandyColor::BLUE, 0, 0});  // no target wants blue
    EXPECT_EQ(level.targets[0].remaining, 0);
    EXPECT_EQ(level.targets[1].remaining, 4);
    EXPECT_EQ(level.getRemainingTotalTargetCount(), 5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 4}}));
    // Collecting does not touch the reservations.
    EXPECT_EQ(level.targets[0].unreserved, 2);
    EXPECT_FALSE(level.isSuccess());
}

TEST(LevelRules, SuccessNeedsEveryTargetMetUnlessForced) {
    Level noTargets;
    loadRulesLevel(noTargets, "empty_colours.txt");
    // With no targets there is nothing left unmet, so the level counts as won from the start.
    EXPECT_TRUE(noTargets.isSuccess());

    Level level;
    loadRulesLevel(level, "two_red_targets.txt");
    EXPECT_FALSE(level.isSuccess());
    level.forceSuccess = true;
    EXPECT_TRUE(level.isSuccess());
    // Success is worked out on each call and not remembered, so withdrawing the flag makes the
    // level unfinished again.
    level.forceSuccess = false;
    // Seven reds fill both red targets, 2 + 5, and leave only the lava one open.
    for (int i = 0; i < 7; ++i) level.onCandyAcquired(kRed);
    EXPECT_FALSE(level.isSuccess());
    level.onCandyAcquired(kLava);
    EXPECT_TRUE(level.isSuccess());
    EXPECT_EQ(level.getRemainingTotalTargetCount(), 0);
}

TEST(LevelRules, ReservationsPromisePiecesFirstTargetFirst) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // red x2, red x5, lava x1

    EXPECT_EQ(level.reserveTarget(kRed), 0);
    EXPECT_EQ(level.reserveTarget(kRed), 0);
    EXPECT_EQ(level.reserveTarget(kRed), 1);  // the first one is fully promised
    // Colour alone is not enough: a red bomb differs in type from the plain candy the red targets
    // ask for.
    EXPECT_EQ(level.reserveTarget(CandyKind{CandyType::BOMB, CandyColor::RED, 0, 0}), -1);
    // The flag picks the counter to judge by. Target 0 has no unreserved pieces left but still has
    // 2 remaining, so false skips to target 1 and true still finds target 0.
    EXPECT_EQ(level.getAcceptableTarget(kRed, false), 1);  // by unreserved pieces
    EXPECT_EQ(level.getAcceptableTarget(kRed, true), 0);   // by remaining pieces
    EXPECT_FALSE(level.isAllTargetsReserved());

    // One of target 1's five pieces was promised above, so four more use it up and the next
    // request gets -1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(level.reserveTarget(kRed), 1);
    EXPECT_EQ(level.reserveTarget(kRed), -1);
    EXPECT_EQ(level.getAcceptableTarget(kRed, false), -1);
    EXPECT_FALSE(level.isAllTargetsReserved());  // the lava target is still open
    EXPECT_EQ(level.reserveTarget(kLava), 2);
    EXPECT_TRUE(level.isAllTargetsReserved());
    // Promises are not collections.
    EXPECT_EQ(level.getRemainingTotalTargetCount(), 8);
}

TEST(LevelRules, AddTargetGrowsTheFirstUnfinishedTargetOnly) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");  // lava x1 in slot 2
    std::vector<std::pair<int, int>> changes;
    level.onTargetChanged = [&](int index, int remaining) { changes.emplace_back(index, remaining); };

    // Growth raises both counters together, from 1 to 2, so the extra piece can be reserved as
    // well as collected.
    level.addTarget(CandyType::LAVA, CandyColor::NONE, 1);  // lava spreads
    EXPECT_EQ(level.targets[2].remaining, 2);
    EXPECT_EQ(level.targets[2].unreserved, 2);
    level.onCandyAcquired(kLava);
    level.onCandyAcquired(kLava);
    level.addTarget(kLava, 3);  // a finished target does not grow again
    level.addTarget(kRed, 0);
    EXPECT_EQ(level.targets[2].remaining, 0);
    EXPECT_EQ(level.targets[0].remaining, 2);
    // Neither the refused growth nor the zero amount leaves an entry; the last two come from
    // collecting lava.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {2, 0}}));
}

TEST(LevelRules, LevelTargetRules) {
    LevelTarget target{3, 1, 1};  // one red candy
    EXPECT_FALSE(target.isAcceptable(kRed, kRed));  // the pair forms always refuse
    EXPECT_FALSE(target.accept(kRed, kRed));
    EXPECT_FALSE(target.reserve(kRed, kRed));
    // Adding is refused for a kind the target does not accept, whatever the amount.
    EXPECT_FALSE(target.add(kLava, 4));
    // Reserving and accepting use up separate counters: each works once here and is refused when
    // its own counter is at 0.
    EXPECT_TRUE(target.reserve(kRed));
    EXPECT_FALSE(target.reserve(kRed));
    EXPECT_TRUE(target.accept(kRed));
    EXPECT_FALSE(target.accept(kRed));
    // A target itself may grow again after reaching 0, here to 2. The refusal to grow finished
    // targets seen in the test above therefore belongs to Level::addTarget.
    EXPECT_TRUE(target.add(kRed, 2));
    EXPECT_EQ(target.remaining, 2);
    EXPECT_EQ(target.unreserved, 2);

    // Both counts are 5, so the refusals come from the code and not from an exhausted counter.
    LevelTarget unknown{40, 5, 5};  // not a target code: accepts nothing
    EXPECT_FALSE(unknown.accept(kRed));
    EXPECT_FALSE(unknown.reserve(kRed));
}

TEST(LevelRules, ResetStartsAFreshAttempt) {
    Level level;
    loadRulesLevel(level, "two_red_targets.txt");
    // Empty callbacks are enough: the check after the reset only asks whether one is still set.
    level.onMovesChanged = [](int) {};
    level.onScoreChanged = [](int) {};
    level.onTargetChanged = [](int, int) {};
    level.addScore(5000);
    level.onNewTurn();
    level.onCandyAcquired(kRed);
    level.reserveTarget(kRed);
    level.isEnded = true;
    level.forceSuccess = true;
    level.bonusCoins = 7;
    level.continueCount = 2;
    for (bool& flag : level.itemFlags) flag = true;

    level.reset();
    EXPECT_EQ(level.remaining, 20);
    EXPECT_EQ(level.score, 0);
    EXPECT_EQ(level.targets[0].remaining, 2);
    EXPECT_EQ(level.targets[0].unreserved, 2);
    EXPECT_FALSE(level.isEnded);
    EXPECT_FALSE(level.forceSuccess);
    EXPECT_EQ(level.bonusCoins, 0);
    EXPECT_EQ(level.continueCount, 0);
    // Reset drops the callbacks too, so whoever listens to a level must attach them again for each
    // attempt.
    EXPECT_FALSE(level.onMovesChanged || level.onScoreChanged || level.onTargetChanged);
    // Start items 0-2 belong to the start dialog's choice; only the plane doubling is cleared.
    EXPECT_TRUE(level.itemFlags[0] && level.itemFlags[1] && level.itemFlags[2]);
    EXPECT_FALSE(level.itemFlags[3]);
    // This call clears the three start items that reset leaves alone.
    level.clearItemFlags();
    EXPECT_FALSE(level.itemFlags[0] || level.itemFlags[1] || level.itemFlags[2]);
}

TEST(LevelRules, ChallengeNumbering) {
    // Positions run from 1 to 8 and repeat, also below 1. A plain (n - 1) % 8 + 1 would give 0 for
    // level 0, because the C++ remainder keeps the sign, while 8 is expected.
    const std::pair<int, int> positions[] = {{1, 1}, {8, 8}, {9, 1}, {16, 8}, {17, 1}, {0, 8}, {-7, 1}};
    for (const auto& [challengeLevel, position] : positions) {
        EXPECT_EQ(Level::getChallengeIndex(challengeLevel), position) << challengeLevel;
    }
    Level level;
    // The form without an argument works from the level's own index: 12 is the fourth of its
    // group, 9 to 16.
    level.index = 12;
    EXPECT_EQ(level.getChallengeIndex(), 4);

    // 0 and -2 are even but still refused, so an evenness check needs a lower bound as well.
    const std::pair<int, bool> bonus[] = {{2, true}, {8, true}, {1, false}, {7, false}, {0, false}, {-2, false}};
    for (const auto& [challengeLevel, isBonus] : bonus) {
        EXPECT_EQ(Level::isChallengeBonusLevel(challengeLevel), isBonus) << challengeLevel;
    }
    EXPECT_FALSE(Level::isBonusLevel(1));
    // 10 is even and still not a bonus level, so this rule is separate from the challenge one.
    EXPECT_FALSE(Level::isBonusLevel(10));
}
