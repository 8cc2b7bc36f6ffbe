/*
 * Checks the ways lives come back: one per 1200 s, five free ones a day, or a full refill for
 * coins. LifeRefill changes the fixture's GameData and is handed the current time with each call,
 * so no test has to wait. refresh and tick return the seconds until the next change, or 0 once the
 * lives are full. lastEnergyTime marks the start of the running interval, but the end of the
 * period while lives are unlimited.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "data/LifeRefill.h"

using LifeRefillTest = StoreFixture;

TEST_F(LifeRefillTest, LivesComeBackWhileTheGameIsClosed) {
    const int64_t t0 = pro::Clock::now();
    data->plusEnergy(-5);
    data->setLastEnergyTime(t0);
    open();  // the player quits and comes back
    LifeRefill refill(*data);
    EXPECT_EQ(refill.refresh(t0 + 1199), 1);
    EXPECT_EQ(data->energy, 0);
    // The life arrives on the full interval, not a second before, and a new 1200 s begins at once.
    EXPECT_EQ(refill.refresh(t0 + 1200), 1200);
    EXPECT_EQ(data->energy, 1);
    // 3 x 1200 s + 5 s after the start: three lives, and the five seconds count towards the fourth.
    EXPECT_EQ(refill.refresh(t0 + 3 * 1200 + 5), 1195);
    EXPECT_EQ(data->energy, 3);
    open();
    EXPECT_EQ(data->energy, 3);
    // The stored time moves on by whole intervals only, which is what keeps the five extra
    // seconds.
    EXPECT_EQ(data->lastEnergyTime, t0 + 3 * 1200);
    // 97 intervals have passed since the stored time, but only two lives fit below the limit of
    // five.
    EXPECT_EQ(LifeRefill(*data).refresh(t0 + 100 * 1200), 0);
    EXPECT_EQ(data->energy, 5);
}

TEST_F(LifeRefillTest, TheTimerAddsALifeWhenItReachesZero) {
    data->plusEnergy(-2);
    LifeRefill refill(*data);
    const int64_t now = pro::Clock::now();
    // The first argument is the seconds left on the timer: 2 counts down to 1, and 1 reaches zero,
    // which adds a life and restarts at 1200.
    EXPECT_EQ(refill.tick(2, now), 1);
    EXPECT_EQ(data->energy, 3);
    EXPECT_EQ(refill.tick(1, now), 1200);
    EXPECT_EQ(data->energy, 4);
    EXPECT_EQ(refill.tick(1, now + 1200), 0);
    EXPECT_EQ(data->energy, 5);
}

TEST_F(LifeRefillTest, AnUnlimitedPeriodEndsWithFiveLives) {
    const int64_t now = pro::Clock::now();
    data->plusEnergy(GameData::UNLIMITED_ENERGY);
    data->setLastEnergyTime(now + 3600);  // the end of the period
    LifeRefill refill(*data);
    EXPECT_EQ(refill.refresh(now), 3600);
    EXPECT_TRUE(data->isEnergyUnlimited());
    EXPECT_EQ(refill.refresh(now + 3600), 0);
    EXPECT_FALSE(data->isEnergyUnlimited());
    EXPECT_EQ(data->energy, 5);
}

TEST_F(LifeRefillTest, FiveFreeLivesADayAndOnlyAtZeroLives) {
    LifeRefill refill(*data);
    const int64_t now = pro::Clock::now();
    data->plusEnergy(-4);
    EXPECT_FALSE(refill.takeFreeLife(now));  // one life left
    EXPECT_EQ(data->energy, 1);
    for (int i = 0; i < 5; ++i) {
        // Back to zero lives, without which the offer is refused.
        data->plusEnergy(-5);
        EXPECT_TRUE(refill.takeFreeLife(now + i)) << i;
        EXPECT_EQ(data->energy, 1);
    }
    data->plusEnergy(-5);
    EXPECT_FALSE(refill.canTakeFreeLife(now + 10));
    EXPECT_FALSE(refill.takeFreeLife(now + 10));
    EXPECT_EQ(data->energy, 0);
    // The next calendar day the offer is back with a fresh count.
    EXPECT_TRUE(refill.takeFreeLife(kFridayMidnight + kDay + 1));
    EXPECT_EQ(data->todayWatchAdsCount, 1);
}

TEST_F(LifeRefillTest, ARefillCostsFiveHundredCoins) {
    LifeRefill refill(*data);
    data->plusEnergy(-2);
    // Brings the coins to exactly 499, one short of the price; the refused purchase must leave
    // coins and lives as they were.
    data->plusCoin(499 - data->coins);
    EXPECT_FALSE(refill.buyRefill());
    EXPECT_EQ(data->coins, 499);
    EXPECT_EQ(data->energy, 3);
    data->plusCoin(1);
    EXPECT_TRUE(refill.buyRefill());
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->energy, 5);
}
