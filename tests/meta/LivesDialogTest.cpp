// The lives dialog: the panels for few, full and unlimited lives, the countdown on its own timer
// (from play) and on the map's, the lives earned while the game was closed, the refill for 500
// coins or the coin shop when short, and the free life at 0 lives, 5 a calendar day.
#include "data/LifeRefill.h"
#include "meta/BuyEnergyDialog.h"
#include "meta/GetCoinDialog.h"
#include "ShopFixture.h"

namespace {

using sugar::RefPtr;

// The tests set lives, coins and clock in the stored data, open the dialog and check that panels,
// countdown and store agree. Time is under the tests' control, so a countdown can be compared to
// the second. Lives and refill time have to be in place before the dialog opens, because opening
// it already adds the lives earned meanwhile. Without a map the dialog counts by itself; with one
// it listens to the map's timer and has to give that listener up again.
class LivesDialogTest : public ShopFixture {
protected:
    // Lives and the time of the last refill step, `secondsAgo` before now.
    void setLives(int lives, int64_t secondsAgo) {
        // Emptying first gives exactly the wanted number whatever the test before left. It relies
        // on plusEnergy stopping at 0: from 2 lives, taking 5 and adding 1 must give 1, not -2.
        data().plusEnergy(-GameData::MAX_ENERGY);
        data().plusEnergy(lives);
        data().lastEnergyTime = 0;
        data().setLastEnergyTime(pro::Clock::now() - secondsAgo);
    }
    RefPtr<BuyEnergyDialog> openLives(MapHost* map = nullptr) {
        RefPtr<BuyEnergyDialog> dialog = BuyEnergyDialog::create(map);
        open(dialog.get());
        return dialog;
    }
    static const sugar::Node* panel(const BuyEnergyDialog& d, const char* name) {
        return pro::Util::getChildByName(d.getLayout(), name);
    }

    TestMap map;
};

TEST_F(LivesDialogTest, FewLivesShowTheCountAndTheTimeToTheNextLife) {
    // A life takes 1200 s, so 1190 s gone leave 10 s on the countdown.
    setLives(3, 1190);
    RefPtr<BuyEnergyDialog> dialog = openLives();
    EXPECT_TRUE(shown(dialog->getLayout(), "refill"));
    EXPECT_FALSE(shown(dialog->getLayout(), "full"));
    EXPECT_EQ(text(panel(*dialog, "refill"), "count"), "3");
    EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "00:10");
    EXPECT_EQ(text(panel(*dialog, "refill"), "lbl_coin"), "500");
    runSeconds(9);
    EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "00:01");
    // The tenth second completes the step: one life is added, the refill time moves to the present
    // and the countdown starts again from 20 minutes.
    runSeconds(1);
    EXPECT_EQ(data().energy, 4);
    EXPECT_EQ(data().lastEnergyTime, pro::Clock::now());
    EXPECT_EQ(text(panel(*dialog, "refill"), "count"), "4");
    EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "20:00");
}

TEST_F(LivesDialogTest, LivesEarnedWhileClosedAreAddedWhenItOpens) {
    struct Case {
        int lives;
        int64_t away;
        int expectedLives;
        const char* expectedTime;  // "" for full lives
    };
    // Each full 1200 s earns a life and the remainder carries over: 3605 s give 3 lives and 5 s of
    // the next, leaving 1195 s, or 19:55. At 5 lives the count stops, so ten steps from 0 still
    // give 5 and show the full panel.
    const Case cases[] = {
        {1, 1200, 2, "20:00"},
        {1, 3 * 1200 + 5, 4, "19:55"},
        {4, 1200, 5, ""},
        {0, 10 * 1200, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        setLives(c.lives, c.away);
        RefPtr<BuyEnergyDialog> dialog = openLives();
        EXPECT_EQ(data().energy, c.expectedLives);
        // The earned lives must be stored on opening, or the same absence could be counted again
        // later.
        EXPECT_EQ(reopenStore().energy, c.expectedLives);
        if (*c.expectedTime) {
            EXPECT_EQ(text(panel(*dialog, "refill"), "time"), c.expectedTime);
        } else {
            EXPECT_TRUE(shown(dialog->getLayout(), "full"));
            EXPECT_EQ(text(panel(*dialog, "full"), "count"), "5");
        }
        dialog->close(nullptr);
        driver.step(kSlideFrames);
    }
}

TEST_F(LivesDialogTest, UnlimitedLivesShowInfiniteAndEndWithFiveLives) {
    data().plusEnergy(GameData::UNLIMITED_ENERGY);
    // While lives are unlimited this time lies in the future and marks their end, here 3 s ahead.
    // The 4 s run below pass it while the dialog is open.
    data().setLastEnergyTime(pro::Clock::now() + 3);
    RefPtr<BuyEnergyDialog> dialog = openLives();
    EXPECT_TRUE(shown(dialog->getLayout(), "full"));
    EXPECT_TRUE(shown(panel(*dialog, "full"), "infinite"));
    EXPECT_FALSE(shown(panel(*dialog, "full"), "count"));
    runSeconds(4);
    EXPECT_FALSE(data().isEnergyUnlimited());
    EXPECT_EQ(data().energy, 5);
    EXPECT_EQ(reopenStore().energy, 5);
    EXPECT_FALSE(shown(panel(*dialog, "full"), "infinite"));
    EXPECT_TRUE(shown(panel(*dialog, "full"), "count"));
    EXPECT_EQ(text(panel(*dialog, "full"), "count"), "5");
}

TEST_F(LivesDialogTest, OpenedFromTheMapItFollowsTheMapsTimerUntilItIsGone) {
    setLives(2, 100);
    map.lifeRemaining = 75;
    {
        RefPtr<BuyEnergyDialog> dialog = openLives(&map);
        EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "01:15");
        ASSERT_TRUE(map.timerListener);
        // The value passed is the time left, not the time gone by, so 74 shows as 01:14.
        map.tickTimer(74);
        EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "01:14");
        // The map's timer, not its own, counts: frames alone change nothing.
        driver.step(120);
        EXPECT_EQ(text(panel(*dialog, "refill"), "time"), "01:14");
        dialog->close(nullptr);
        driver.step(kSlideFrames);
    }
    // The dialog's last reference here went with the block, and its listener must be gone as well;
    // otherwise the map would call into a closed dialog.
    EXPECT_FALSE(map.timerListener);
    // A dialog still sliding out when the next one opens leaves the new one its timer.
    RefPtr<BuyEnergyDialog> first = openLives(&map);
    first->close(nullptr);
    RefPtr<BuyEnergyDialog> second = openLives(&map);
    // With this reference dropped the first dialog can be destroyed while the second is open, and
    // its cleanup must not take away the listener that the second has set.
    first.reset();
    ASSERT_TRUE(map.timerListener);
    map.tickTimer(30);
    EXPECT_EQ(text(pro::Util::getChildByName(second->getLayout(), "refill"), "time"), "00:30");
}

// A balance and what pressing refill makes of it. At 499 the shop opens and neither coins nor
// lives change; exactly 500 is enough and leaves 0.
struct RefillCase {
    int coins;
    bool opensShop;
    int coinsAfter;
    int livesAfter;
};

TEST_F(LivesDialogTest, TheRefillSellsFiveLivesForFiveHundredCoinsOrOpensTheShop) {
    const RefillCase cases[] = {{499, true, 499, 3}, {500, false, 0, 5}, {1000, false, 500, 5}};
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.coins);
        // Adding the difference sets the exact balance, for example 499 - 1000 = -501 in the first
        // case.
        data().plusCoin(c.coins - data().coins);
        // Zero seconds since the last step, so no life is earned by waiting and a change in lives
        // can come only from the refill.
        setLives(3, 0);
        RefPtr<BuyEnergyDialog> dialog = openLives();
        press(dialog->getLayout(), "btn_refill");
        EXPECT_EQ(data().coins, c.coinsAfter);
        EXPECT_EQ(data().energy, c.livesAfter);
        EXPECT_EQ(GetCoinDialog::_instance != nullptr, c.opensShop);
        // A sale closes the dialog, while a shortage keeps it open underneath the shop.
        EXPECT_EQ(isOpen(dialog.get()), c.opensShop);
        if (c.opensShop) {
            EXPECT_EQ(GetCoinDialog::_instance->getParent(), dialog.get());
            EXPECT_EQ(GetCoinDialog::_instance->getLocalZOrder(), BuyEnergyDialog::COIN_SHOP_Z_ORDER);
            // The shop is a child of the dialog and goes with it; the next case expects no shop to
            // be open. After a sale the dialog is already closing by itself.
            dialog->close(nullptr);
        }
        driver.step(kSlideFrames);
    }
}

TEST_F(LivesDialogTest, TheFreeLifeIsOfferedAtZeroLivesFiveTimesADayWithoutAVideo) {
    setLives(0, 0);
    data().setLastWatchAdsTime(pro::Clock::now() - 3600);
    // Four used leave exactly one for today, so the press below reaches the limit of five.
    data().setTodayWatchAdsCount(4);
    {
        RefPtr<BuyEnergyDialog> dialog = openLives();
        ASSERT_TRUE(shown(dialog->getLayout(), "btn_watch"));
        press(dialog->getLayout(), "btn_watch");
        EXPECT_EQ(data().energy, 1);
        EXPECT_EQ(data().todayWatchAdsCount, 5);
        EXPECT_EQ(data().lastWatchAdsTime, pro::Clock::now());
        EXPECT_FALSE(isOpen(dialog.get()));
        // The life is given directly, without asking the host for a video.
        EXPECT_TRUE(host->callsTo("showRewardVideoAds").empty());
        EXPECT_EQ(BuyEnergyDialog::_instance, dialog.get());  // until it has slid out
        driver.step(kSlideFrames);
        EXPECT_EQ(BuyEnergyDialog::_instance, nullptr);
    }
    setLives(0, 0);
    {
        RefPtr<BuyEnergyDialog> dialog = openLives();
        EXPECT_FALSE(shown(dialog->getLayout(), "btn_watch"));  // five used today
        dialog->close(nullptr);
        driver.step(kSlideFrames);
    }
    // Lives above 0 never offer it.
    setLives(1, 0);
    {
        RefPtr<BuyEnergyDialog> dialog = openLives();
        EXPECT_FALSE(shown(dialog->getLayout(), "btn_watch"));
        dialog->close(nullptr);
        driver.step(kSlideFrames);
    }
    // The next calendar day gives five again.
    pro::Clock::setFixedTime(kShopMidnight + kShopDay + 60);
    // Must follow the clock change, because setLives measures from the current time; set before
    // it, a day's worth of lives would be earned and the offer would not appear.
    setLives(0, 0);
    RefPtr<BuyEnergyDialog> dialog = openLives();
    EXPECT_TRUE(shown(dialog->getLayout(), "btn_watch"));
    // Opening the dialog on the new day has already reset the count, before the button is pressed.
    EXPECT_EQ(data().todayWatchAdsCount, 0);
    press(dialog->getLayout(), "btn_watch");
    EXPECT_EQ(data().energy, 1);
    EXPECT_EQ(reopenStore().todayWatchAdsCount, 1);
}

}  // namespace
