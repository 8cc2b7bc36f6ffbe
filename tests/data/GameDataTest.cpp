/*
 * Checks the player's stored goods, levels, times and event periods through GameData's own
 * methods, fields and listeners. A test that calls open() drops both the data and its settings and
 * reads the same file again, so what it finds afterwards must have been stored. Tests of old or
 * damaged stores write raw keys into the settings, flush them and then reopen. Each test starts
 * from an empty folder at 10:00 UTC on a Friday, and those that depend on the weekday move the
 * fixed clock themselves.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"

using GameDataTest = StoreFixture;

TEST_F(GameDataTest, AFirstStartHasTheStartingGoods) {
    EXPECT_EQ(data->coins, 1000);
    EXPECT_EQ(data->energy, 5);
    EXPECT_EQ(data->topLevel, 1);
    for (int t = 0; t < GameData::BOOSTER_TYPE_COUNT; ++t) EXPECT_EQ(data->getBoosterCount(t), 3) << t;
    EXPECT_TRUE(data->isFirstLevelShow);
    // -1 means that no challenge is running; finishing or losing one brings the page back to it.
    EXPECT_EQ(data->challengePage, -1);
    EXPECT_EQ(data->getLastRateAbsDays(), 7);
}

TEST_F(GameDataTest, EveryChangeIsStoredAndReadAtTheNextStart) {
    data->plusCoin(250);
    data->plusEnergy(-2);
    data->addBoosterCount(4, 2);
    data->decBoosterCount(7);
    // Level 1 is the newest level of a fresh store, so this pass also raises topLevel to 2. Two
    // stars pay no coins, which keeps the total at 1250.
    data->onLevelPass(1, 1234, 2);
    data->clearFirstLevelShow();
    data->setLoginSequenceDay(3);
    data->setLastLoginTime(kFridayMidnight);
    data->setOneTimePurchased(1);
    data->plusTopLevelRetryCount();
    open();
    EXPECT_EQ(data->coins, 1250);
    EXPECT_EQ(data->energy, 3);
    EXPECT_EQ(data->getBoosterCount(4), 5);
    EXPECT_EQ(data->getBoosterCount(7), 2);
    EXPECT_EQ(data->topLevel, 2);
    EXPECT_EQ(data->getLevelStar(1), 2);
    EXPECT_EQ(data->getLevelMaxScore(1), 1234);
    EXPECT_FALSE(data->isFirstLevelShow);
    EXPECT_EQ(data->loginSequenceDay, 3);
    EXPECT_TRUE(data->oneTimePurchased[1]);
    EXPECT_FALSE(data->oneTimePurchased[0]);
    EXPECT_EQ(data->topLevelRetryCount, 1);
    // The key names belong to the stored format: after a rename, counts saved under the old key
    // would no longer be found.
    EXPECT_EQ(settings->getInteger("boosterHammer"), 5);
    EXPECT_EQ(settings->getInteger("boosterRubic"), 2);
}

TEST_F(GameDataTest, PassingTheNewestLevelOpensTheNextAndClearsTheRetries) {
    data->setTopLevel(5);
    data->plusTopLevelRetryCount();
    data->onLevelPass(5, 100, 1);
    EXPECT_EQ(data->topLevel, 6);
    EXPECT_EQ(data->topLevelRetryCount, 0);
    data->plusTopLevelRetryCount();
    // Level 3 lies below the newest level 6, so this pass neither opens a level nor clears the
    // retry counted just before.
    data->onLevelPass(3, 100, 1);
    EXPECT_EQ(data->topLevel, 6);
    EXPECT_EQ(data->topLevelRetryCount, 1);
}

TEST_F(GameDataTest, ThreeStarsPayTwoCoinsEveryTimeAndStarsOnlyRise) {
    int heard = -1;
    data->setCoinListener([&heard](int coins) { heard = coins; });
    // Two passes at 2 coins each make 1004. The lower second score leaves the best at 500.
    data->onLevelPass(1, 500, 3);
    data->onLevelPass(1, 400, 3);
    EXPECT_EQ(data->coins, 1004);
    EXPECT_EQ(heard, 1004);
    EXPECT_EQ(data->getLevelMaxScore(1), 500);
    data->onLevelPass(2, 10, 1);
    data->onLevelPass(2, 10, 3);
    // Only the rise over a level's earlier stars counts: 3 for level 1, nothing for its repeat, 1
    // for level 2, then 2 more as it goes from 1 to 3.
    EXPECT_EQ(data->newStars, 3 + 1 + 2);
    data->onLevelPass(2, 10, 1);
    EXPECT_EQ(data->getLevelStar(2), 3);
}

TEST_F(GameDataTest, NewStarTiersAtTwentyFortyAndSixty) {
    struct Case { int before, add, tierBefore, tier; };
    // A tier is reached on its exact number, as 39 + 1 = 40 shows, and also when a pass jumps over
    // it, as 19 + 2 = 21 does. 18 + 1 = 19 stays one short.
    const Case cases[] = {{19, 2, 0, 1}, {39, 1, 1, 2}, {59, 2, 2, 3}, {18, 1, 0, 0}, {41, 5, 2, 2}};
    for (const Case& c : cases) {
        data->newStars = c.before;
        data->newStarsBonus = c.tierBefore;
        data->plusNewStars(c.add);
        EXPECT_EQ(data->newStarsBonus, c.tier) << c.before << " + " << c.add;
    }
    // The tier is still 2 from the last case, yet 61 drops to 1: what is taken off does not depend
    // on the tier, and the star beyond 60 is kept for the next round.
    data->newStars = 61;
    data->clearNewStarsBonus();
    EXPECT_EQ(data->newStars, 1);
    EXPECT_EQ(data->newStarsBonus, 0);
}

TEST_F(GameDataTest, LivesStayWithinZeroAndFiveUnlessUnlimited) {
    struct Case { int start, add, result; };
    // Ordinary sums are clamped, so 4 + 3 gives 5 and 2 - 7 gives 0. The two named constants work
    // as commands and are not added: one switches to unlimited lives, where spending a life
    // changes nothing, and the other ends that state with five lives.
    const Case cases[] = {{4, 3, 5}, {2, -7, 0}, {0, 1, 1}, {5, GameData::UNLIMITED_ENERGY, GameData::UNLIMITED_ENERGY},
                          {GameData::UNLIMITED_ENERGY, -1, GameData::UNLIMITED_ENERGY},
                          {GameData::UNLIMITED_ENERGY, GameData::END_UNLIMITED_ENERGY, 5}};
    int heard = -1;
    data->setEnergyListener([&heard](int energy) { heard = energy; });
    for (const Case& c : cases) {
        // Written straight into the field, so the value the listener hears comes from plusEnergy
        // and is the clamped one.
        data->energy = c.start;
        data->plusEnergy(c.add);
        EXPECT_EQ(data->energy, c.result) << c.start << " + " << c.add;
        EXPECT_EQ(heard, c.result);
    }
}

TEST_F(GameDataTest, CoinsNeverFallBelowZero) {
    data->plusCoin(-5000);
    EXPECT_EQ(data->coins, 0);
    open();
    EXPECT_EQ(data->coins, 0);
}

TEST_F(GameDataTest, TimesOnlyMoveForward) {
    data->setLastEnergyTime(2000);
    data->setLastEnergyTime(1000);
    data->setLastEnergyTime(2000);
    EXPECT_EQ(data->lastEnergyTime, 2000);
    open();
    EXPECT_EQ(data->lastEnergyTime, 2000);
}

TEST_F(GameDataTest, TimesBeyond2038AreStoredWholeAndOld32BitTimesStillRead) {
    // Larger than 2147483647, the top of a signed 32-bit integer, which is why times are kept as
    // text.
    const int64_t y2100 = 4102444800;
    data->setLastLoginTime(y2100);
    open();
    EXPECT_EQ(data->lastLoginTime, y2100);
    EXPECT_EQ(settings->getString("logintime"), "4102444800");
    struct Case { const char* text; int64_t seconds; };
    // A negative text within the 32-bit range is a time that wrapped around, and gets 2^32 back:
    // -2147483648 + 4294967296 = 2147483648. Trailing letters, a number too big for 64 bits and a
    // negative one below the 32-bit range all give 0.
    const Case cases[] = {{"1700000000", 1700000000}, {"-2147483648", 2147483648LL}, {"", 0},
                          {"12abc", 0}, {"99999999999999999999", 0}, {"-99999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(GameData::parseTime(c.text), c.seconds) << c.text;
    settings->setInteger("lastwatch", 1600000000);  // a store that kept a time as an integer
    settings->flush();
    open();
    EXPECT_EQ(data->lastWatchAdsTime, 1600000000);
}

TEST_F(GameDataTest, DamagedValuesAreClampedOnLoad) {
    settings->setInteger("star7", 9);
    settings->setInteger("energy", 77);
    settings->setInteger("TotalGold", -20);
    settings->setInteger("loginday", 12);
    settings->setString("logintime", "5");
    settings->setInteger("toplevel", -3);
    settings->setString("lasttime", "100");
    settings->flush();
    open();
    // A value out of range goes to the nearer end of its range, not to its starting value: 9 stars
    // become 3, login day 12 becomes 6, and -20 coins become 0 rather than 1000.
    EXPECT_EQ(data->getLevelStar(7), 3);
    EXPECT_EQ(data->energy, 5);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->loginSequenceDay, 6);
    EXPECT_EQ(data->topLevel, 1);
}

TEST_F(GameDataTest, WinStreakAndChallengePeriodsByWeekday) {
    // Weekday 0 is Sunday; the test clock's day 0 is a Friday.
    struct Case { int dayFromFriday; bool streak; bool challenge; int64_t streakLeft; int64_t challengeLeft; };
    // The clock stands at 10:00, so 14 hours of the day are left. Inside a period the remaining
    // time runs to the end of its last day: on Friday that is 14 hours plus Saturday and Sunday.
    // Outside it, only the rest of the current day is returned.
    const Case cases[] = {
        {0, true, false, 14 * 3600 + 2 * kDay, 14 * 3600},   // Friday
        {1, true, false, 14 * 3600 + kDay, 14 * 3600},       // Saturday
        {2, true, false, 14 * 3600, 14 * 3600},              // Sunday
        {3, false, true, 14 * 3600, 14 * 3600 + kDay},       // Monday
        {4, false, true, 14 * 3600, 14 * 3600},              // Tuesday
        {5, false, false, 14 * 3600, 14 * 3600},             // Wednesday
    };
    // High enough for both events, so the table tests the weekday alone.
    data->setTopLevel(30);
    for (const Case& c : cases) {
        pro::Clock::setFixedTime(kFridayMidnight + c.dayFromFriday * kDay + 10 * 3600);
        EXPECT_EQ(data->isWinStreakPeriodNow(), c.streak) << c.dayFromFriday;
        EXPECT_EQ(data->isChallengePeriodNow(), c.challenge) << c.dayFromFriday;
        EXPECT_EQ(data->getWinStreakRemainTime(), c.streakLeft) << c.dayFromFriday;
        EXPECT_EQ(data->getChallengeRemainTime(), c.challengeLeft) << c.dayFromFriday;
    }
    // The right weekday with a level one too low: the streak is closed at 14 on a Friday, the
    // challenge at 29 on a Monday.
    data->setTopLevel(14);
    pro::Clock::setFixedTime(kFridayMidnight);
    EXPECT_FALSE(data->isWinStreakPeriodNow());
    data->setTopLevel(29);
    pro::Clock::setFixedTime(kFridayMidnight + 3 * kDay);
    EXPECT_FALSE(data->isChallengePeriodNow());
}

TEST_F(GameDataTest, AFridayPassAtTopLevelFifteenGrowsTheStreak) {
    data->setTopLevel(14);
    // Level 14 is too low for the streak, so the count of 1 shows that the pass raises topLevel to
    // 15 before it looks at the period.
    data->onLevelPass(14, 100, 1);  // opens 15 on a Friday
    EXPECT_EQ(data->curWinStreak, 1);
    pro::Clock::setFixedTime(kFridayMidnight + 4 * kDay);  // Tuesday
    data->onLevelPass(15, 100, 1);
    EXPECT_EQ(data->curWinStreak, 1);
    for (int i = 0; i < 9; ++i) data->plusCurWinStreak();
    EXPECT_EQ(data->curWinStreak, GameData::MAX_WIN_STREAK);
}

TEST_F(GameDataTest, ChallengeBookkeeping) {
    data->resetChallenge();
    EXPECT_GE(data->challengePage, 0);
    EXPECT_LE(data->challengePage, 9);
    EXPECT_EQ(data->challengeLevelIndex, 1);
    EXPECT_EQ(data->challengeFlower, 3);
    data->onChallengeLevelPass(4);  // not the stored index: nothing
    EXPECT_EQ(data->challengeLevelIndex, 1);
    // Index 8 is the last level of a challenge. Passing it moves the index to 9 and ends the
    // challenge, which clears the page and the flowers.
    data->setChallengeLevelIndex(8);
    data->onChallengeLevelPass(8);
    EXPECT_EQ(data->challengeLevelIndex, 9);
    EXPECT_EQ(data->challengePage, -1);
    EXPECT_EQ(data->challengeFlower, 0);
    data->resetChallenge();
    // Each failure costs one of the three flowers. Two leave 1 and the challenge goes on; the
    // third ends it and puts the index back to 1.
    data->onChallengeLevelFail(1);
    data->onChallengeLevelFail(1);
    EXPECT_EQ(data->challengeFlower, 1);
    EXPECT_NE(data->challengePage, -1);
    data->onChallengeLevelFail(1);
    EXPECT_EQ(data->challengePage, -1);
    EXPECT_EQ(data->challengeLevelIndex, 1);
}

TEST_F(GameDataTest, FixTopLevelOpensALevelWhosePassWasCutShort) {
    data->setTopLevel(4);
    // Stars on the newest level while topLevel still points at it: the state left when the game
    // stops between storing the two.
    data->setLevelStar(4, 2);
    data->fixTopLevel(23);
    EXPECT_EQ(data->topLevel, 5);
    data->fixTopLevel(23);  // level 5 has no stars
    EXPECT_EQ(data->topLevel, 5);
    data->setLevelStar(5, 1);
    data->fixTopLevel(5);  // the catalogue ends at 5
    EXPECT_EQ(data->topLevel, 5);
}

TEST_F(GameDataTest, RatingPromptDays) {
    data->setRateAbsDays();
    // Only whole days count, so the extra five seconds do not show.
    pro::Clock::advance(3 * kDay + 5);
    EXPECT_EQ(data->getLastRateAbsDays(), 3);
    EXPECT_FALSE(data->isRateClickOk());
    data->clickRateOk();
    open();
    EXPECT_TRUE(data->isRateClickOk());
}

TEST_F(GameDataTest, BoosterListenersHearTheirOwnType) {
    int heard[GameData::BOOSTER_TYPE_COUNT] = {};
    // t is captured by value so that each listener keeps its own type; by reference, all of them
    // would share the loop variable.
    for (int t = 0; t < GameData::BOOSTER_TYPE_COUNT; ++t) data->setBoosterListener(t, [&heard, t] { ++heard[t]; });
    data->addBoosterCount(5, 1);
    data->decBoosterCount(5);
    data->addBoosterCount(99, 1);  // no such type: nothing
    // Type 5 hears twice, once for the add and once for the decrease.
    for (int t = 0; t < GameData::BOOSTER_TYPE_COUNT; ++t) EXPECT_EQ(heard[t], t == 5 ? 2 : 0) << t;
}
