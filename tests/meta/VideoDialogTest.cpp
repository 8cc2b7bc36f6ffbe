// The video reward: the watch button asks the host for a video, the reward is stored at once and
// exactly once however often the host answers, ten coins fly to the map's counter as its picture,
// a reward for a closed dialog is dropped, and closing mid-flight keeps the coins.
#include "meta/WatchVideoDialog.h"
#include "ShopFixture.h"

namespace {

using sugar::RefPtr;

// Plays the video dialog from the tap on its watch button to the landing of the coins. A test
// opens the dialog on its own TestMap, presses the button, which the recording host only notes
// down, and then sends the host's answer itself with videoReward. The results are read in three
// places: the player's store, the dialog's coin flight and the host's list of calls. The store
// starts at 1000 coins and a paid reward makes it 1100.
class VideoDialogTest : public ShopFixture {
protected:
    // The returned reference keeps the dialog alive after it has left the scene, so a test can
    // still ask a closed dialog about its flight or hasAccepted().
    RefPtr<WatchVideoDialog> openVideo() {
        RefPtr<WatchVideoDialog> dialog = WatchVideoDialog::create(&map);
        open(dialog.get());
        return dialog;
    }

    // Destroyed before the members of ShopFixture, the driver among them, so the base TearDown
    // must have emptied the scene by then.
    TestMap map;
};

// Asking pays nothing: the balance stays at 1000 until the host answers. The sizes are asserted
// before the first call is indexed.
TEST_F(VideoDialogTest, TheWatchButtonAsksTheHostForACoinVideo) {
    RefPtr<WatchVideoDialog> dialog = openVideo();
    EXPECT_EQ(text(dialog->getLayout(), "lbl_coin"), "100");
    EXPECT_NE(pro::Util::getChildByName(pro::Util::getChildByName(dialog->getLayout(), "Node_1"), "spine"), nullptr);
    press(dialog->getLayout(), "btn_watch");
    const auto videos = host->callsTo("showRewardVideoAds");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(std::get<int>(videos[0].args[0]), REWARD_VIDEO_COINS);
    EXPECT_EQ(map.videoRefreshes, 1);
    EXPECT_EQ(data().coins, 1000);
    const auto dialogs = host->callsTo("setCurrentDialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(std::get<std::string>(dialogs[0].args[0]), "watchvideo");
}

TEST_F(VideoDialogTest, TheRewardIsStoredOnceAndFliesAsTenCoinsToTheMapsCounter) {
    RefPtr<WatchVideoDialog> dialog = openVideo();
    press(dialog->getLayout(), "btn_watch");
    videoReward(REWARD_VIDEO_COINS);
    EXPECT_EQ(data().coins, 1100);
    // Exact equality holds because the fixture fixes the clock and stepping frames does not
    // advance it.
    EXPECT_EQ(data().lastWatchVideoTime, pro::Clock::now());
    // Reads the balance back from the file while the coins are still flying, so the saving cannot
    // depend on the animation's end.
    EXPECT_EQ(reopenStore().coins, 1100);
    // Counts the coins' value, not the pictures: 100 coins travel as ten nodes.
    EXPECT_EQ(dialog->getFlight().coinsInFlight(), 100);
    EXPECT_FALSE(dialog->closeOnBack);
    auto* watch = dynamic_cast<sugar::Widget*>(pro::Util::getChildByName(dialog->getLayout(), "btn_watch"));
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->isEnabled());
    // The host answering again (or late) pays nothing more.
    videoReward(REWARD_VIDEO_COINS);
    EXPECT_EQ(data().coins, 1100);

    // Back does not hide the coins mid-flight.
    driver.pressKey(sugar::KeyCode::Back);
    // Collects over 120 frames, two seconds, which coins were ever visible, since they need not
    // all be visible in the same frame.
    std::vector<bool> seen(CoinFlight::COIN_NODE_COUNT, false);
    for (int frame = 0; frame < 120; ++frame) {
        driver.step(1);
        for (int k = 0; k < CoinFlight::COIN_NODE_COUNT; ++k) {
            if (dialog->getFlight().coin(k)->isVisible()) seen[k] = true;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 10);
    EXPECT_EQ(dialog->getFlight().coinsInFlight(), 0);
    for (int k = 0; k < CoinFlight::COIN_NODE_COUNT; ++k) {
        const sugar::Vec2 landed = pro::Util::getWorldPosition(dialog->getFlight().coin(k));
        EXPECT_NEAR(landed.x, map.coinCounter.x, 0.01f) << k;
        EXPECT_NEAR(landed.y, map.coinCounter.y, 0.01f) << k;
        EXPECT_FALSE(dialog->getFlight().coin(k)->isVisible()) << k;
    }
    EXPECT_EQ(data().coins, 1100);
    EXPECT_TRUE(isOpen(dialog.get()));  // the player closes it
    EXPECT_EQ(host->callsTo("logEarnCoin").size(), 1u);
}

TEST_F(VideoDialogTest, ARewardForAClosedDialogIsDropped) {
    RefPtr<WatchVideoDialog> dialog = openVideo();
    press(dialog->getLayout(), "btn_watch");
    press(dialog->getLayout(), "btn_close");
    driver.step(kSlideFrames);
    EXPECT_EQ(WatchVideoDialog::_instance, nullptr);
    videoReward(REWARD_VIDEO_COINS);
    EXPECT_EQ(data().coins, 1000);
    EXPECT_FALSE(dialog->hasAccepted());
}

TEST_F(VideoDialogTest, ClosingMidFlightKeepsTheHundredCoins) {
    RefPtr<WatchVideoDialog> dialog = openVideo();
    press(dialog->getLayout(), "btn_watch");
    videoReward(REWARD_VIDEO_COINS);
    driver.step(20);
    // Makes sure that 20 frames, a third of a second, still fall within the flight. Otherwise the
    // close below would not test an interrupted one.
    ASSERT_GT(dialog->getFlight().coinsInFlight(), 0);
    press(dialog->getLayout(), "btn_close");
    driver.step(kSlideFrames);
    EXPECT_FALSE(dialog->getParent());
    // Closing empties the flight, yet the balance stays whole because it was stored when the
    // reward arrived.
    EXPECT_EQ(dialog->getFlight().coinsInFlight(), 0);
    EXPECT_EQ(reopenStore().coins, 1100);
}

TEST_F(VideoDialogTest, OtherRewardKindsAreNotThisDialogs) {
    RefPtr<WatchVideoDialog> dialog = openVideo();
    // int{...} turns the constants into plain ints, so the braced list has one element type.
    for (int kind : {int{REWARD_VIDEO_MOVES}, int{REWARD_VIDEO_DOUBLE_COINS}, 0, -1, 99}) videoReward(kind);
    EXPECT_FALSE(dialog->hasAccepted());
    EXPECT_EQ(data().coins, 1000);
    EXPECT_EQ(dialog->getFlight().coinsInFlight(), 0);
}

}  // namespace
