// The level-end dialogs through the real scene: the extra-moves offer (coins and video), the win
// dialog's coin reward, the lose dialog's retry and the restart without lives.
#include <gtest/gtest.h>

#include "engine/core/Label.h"
#include "play/DialogTools.h"
#include "play/GameLoseDialog.h"
#include "play/GameWinDialog.h"
#include "play/OutOfMoveDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// Takes levels to their end in the real scene and works the dialogs that follow by tapping their
// buttons. Money is checked in three places that change at different times: the balance in memory,
// the balance in the settings file and the number the dialog shows. Video rewards come from the
// recording host, so a test decides when, how often and how late they arrive.
class SceneDialogTest : public SceneFixture {
protected:
    // Plays the one move of a level that has only one: its red line does not meet the target.
    bool playToOutOfMoves() {
        // False if the level does not open, never becomes playable, or the offer does not appear
        // in time.
        if (!openScene("last_move_short.txt") || !waitForPlay()) return false;
        swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
        return runUntil([this] { return shownPopup<OutOfMoveDialog>() != nullptr; });
    }

    // The popup once its show animation is over (its buttons take taps from then on).
    template <class T>
    T* shownPopup() {
        // Null while the popup is missing or still moving, which makes it fit as a wait condition
        // as well as a lookup.
        T* p = popup<T>();
        if (p && p->getNumberOfRunningActions() == 0) return p;
        return nullptr;
    }

    // plusCoin takes a difference, so any balance can be set exactly, lower ones included.
    void setCoins(int coins) { data().plusCoin(coins - data().coins); }

    // The stored balance as a new start of the game reads it from the settings file.
    int storedCoins() {
        // Pending changes are flushed first; then a second Settings object reads the same file
        // into a separate GameData. A balance that was only changed in memory would show up here
        // as the old number.
        sugar::Settings::getInstance().flush();
        sugar::Settings fresh((dir / "settings.dat").string());
        GameData reread(fresh);
        return reread.coins;
    }

    // A win dialog for a won level with this bonus, shown over the scene.
    GameWinDialog* showWinDialog(int bonus) {
        // Set before the dialog is created, since the dialog is built from the level.
        level.bonusCoins = bonus;
        sugar::RefPtr<GameWinDialog> dialog = GameWinDialog::createWithLevel(&level);
        if (!dialog) return nullptr;
        dialog->setOnQuitListener([this] { ++quits; });
        dialog->setOnContinueListener([this] { ++continues; });
        scene()->showPopup(dialog.get(), -1);
        // The result of the wait is not needed: on a timeout the lookup below returns null, and
        // the caller asserts on that.
        runUntil([this] { return shownPopup<GameWinDialog>() != nullptr; }, 2.0);
        return shownPopup<GameWinDialog>();
    }

    // Count the listener calls, so a test can tell leaving from continuing and notice a second
    // call.
    int quits = 0;
    int continues = 0;
};

TEST_F(SceneDialogTest, FiveMovesCostExactly500Coins) {
    struct Case {
        int coins;
        bool buys;
    };
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.coins);
        int shopOpened = 0;
        // Set again in each round, because the opener refers to this round's own shopOpened.
        shop_routes::setOpener(shop_routes::COIN_SHOP, [&](sugar::Node*, std::function<void()> onClosed) {
            ++shopOpened;
            // Reports the shop closed straight away with nothing bought, so the offer has to
            // survive the return with the balance unchanged.
            onClosed();
        });
        ASSERT_TRUE(playToOutOfMoves());
        ASSERT_EQ(level.remaining, 0);
        // Set with the dialog already open, so the price must be checked against the balance at
        // the press, and the gold label must follow the store.
        setCoins(c.coins);
        OutOfMoveDialog* dialog = shownPopup<OutOfMoveDialog>();
        ASSERT_TRUE(tapNode(dialog, "btn_continue"));
        driver->step(30);
        if (c.buys) {
            EXPECT_EQ(data().coins, 0);
            EXPECT_EQ(storedCoins(), 0);
            // The level was at 0 moves, so the offer's five make 5, and the continue is counted
            // once.
            EXPECT_EQ(level.remaining, 5);
            EXPECT_EQ(level.continueCount, 1);
            EXPECT_EQ(popup<OutOfMoveDialog>(), nullptr);
            EXPECT_EQ(shopOpened, 0);
            EXPECT_TRUE(waitForPlay());
        } else {
            EXPECT_EQ(data().coins, 499);
            EXPECT_EQ(level.remaining, 0);
            EXPECT_EQ(shopOpened, 1);
            EXPECT_NE(popup<OutOfMoveDialog>(), nullptr);
            EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_totalGold")->getString(), "499");
        }
        // Drops the scene before emptying the candy pools, then clears the global flags, so the
        // 499 case starts from a clean attempt.
        driver.reset();
        test_support::drainCandyPools();
        clearFlags();
    }
}

TEST_F(SceneDialogTest, TheVideoOfferWaitsForTheHostAndGrantsFiveMovesOnce) {
    // The host must say a video is ready before the dialog is built, as that decides whether the
    // offer is shown.
    host->setAnswer("hasRewardVideoAds", true);
    ASSERT_TRUE(playToOutOfMoves());
    OutOfMoveDialog* dialog = shownPopup<OutOfMoveDialog>();
    sugar::Node* offer = sugar::findChildByNameRecursive(dialog, "btn_playon_move");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->isVisible());
    EXPECT_EQ(dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene()),
              std::vector<std::string>{"OutOfMoveDialog"});
    ASSERT_TRUE(tapNode(dialog, "btn_playon_move"));
    driver->step(30);
    // The tap sends one request to the host and grants nothing by itself.
    ASSERT_EQ(host->callsTo("showRewardVideoAds").size(), 1u);
    // Until the host answers, the offer stays where it was.
    EXPECT_EQ(popup<OutOfMoveDialog>(), dialog);
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(level.remaining, 0);
    RecordingHost::sendVideoReward(OutOfMoveDialog::kVideoKind);
    RecordingHost::sendVideoReward(OutOfMoveDialog::kVideoKind);  // a second answer grants nothing
    driver->step(30);
    EXPECT_EQ(level.remaining, 5);
    // Two rewards arrived before any frame ran; moves at 10 or a count of 2 would mean that both
    // were taken.
    EXPECT_EQ(level.continueCount, 1);
    EXPECT_EQ(popup<OutOfMoveDialog>(), nullptr);
    // The kind is still known to the host after the dialog closes, so a late reward must find no
    // listener that adds moves.
    RecordingHost::sendVideoReward(OutOfMoveDialog::kVideoKind);  // late, with the dialog gone
    driver->step(2);
    EXPECT_EQ(level.remaining, 5);
}

// The video was asked for but its reward has not come; coins must still buy the continue. 800 -
// 500 leaves 300, and the reward that arrives afterwards must not raise the moves from 5 to 10.
TEST_F(SceneDialogTest, AVideoWithoutItsRewardLeavesTheOfferAndTheCoinsToChoose) {
    host->setAnswer("hasRewardVideoAds", true);
    ASSERT_TRUE(playToOutOfMoves());
    setCoins(800);
    OutOfMoveDialog* dialog = shownPopup<OutOfMoveDialog>();
    ASSERT_TRUE(tapNode(dialog, "btn_playon_move"));
    driver->step(30);
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    driver->step(30);
    EXPECT_EQ(level.remaining, 5);
    EXPECT_EQ(data().coins, 300);
    RecordingHost::sendVideoReward(OutOfMoveDialog::kVideoKind);  // the video's reward after all
    driver->step(2);
    EXPECT_EQ(level.remaining, 5);
}

TEST_F(SceneDialogTest, AContinueAlreadyTakenHidesTheVideoOffer) {
    host->setAnswer("hasRewardVideoAds", true);
    ASSERT_TRUE(playToOutOfMoves());
    // Closed by call and not by its button, because the button gives up the level and would bring
    // the lose dialog.
    popup<OutOfMoveDialog>()->close();
    driver->step(30);
    // The offer is built anew from the level, so a continue already counted must hide the video
    // even though the host still has one.
    level.continueCount = 1;
    scene()->showOutOfMovesDlg();
    driver->step(30);
    EXPECT_FALSE(sugar::findChildByNameRecursive(popup<OutOfMoveDialog>(), "btn_playon_move")->isVisible());
}

TEST_F(SceneDialogTest, GivingUpTheOfferOpensTheLoseDialog) {
    ASSERT_TRUE(playToOutOfMoves());
    ASSERT_TRUE(tapNode(shownPopup<OutOfMoveDialog>(), "btn_close"));
    ASSERT_TRUE(runUntil([this] { return shownPopup<GameLoseDialog>() != nullptr; }, 3.0));
    // Both flags have to be set: one belongs to this level, the other is the game-wide state.
    EXPECT_TRUE(level.isEnded);
    EXPECT_TRUE(GameState::_isEnded);
    // The lose dialog marks the target that was left as failed.
    EXPECT_TRUE(shownPopup<GameLoseDialog>()->getItem(0).isFailed());
    // Its close ends the game as a loss.
    ASSERT_TRUE(tapNode(shownPopup<GameLoseDialog>(), "btn_close"));
    // The scene reports its end to the fixture's exit handler, which records it after the closing
    // animation.
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 3.0));
    EXPECT_FALSE(exits[0].won);
}

// Each coin carries the bonus divided by ten, rounded down, and the last one also takes the rest:
// 25 gives nine coins of 2, which is 18, and a last coin of 7. A bonus below ten rides on the last
// coin alone, and zero or a negative bonus gives ten zeros.
TEST(WinCoinSharesTest, TenCoinsAlwaysAddUpToTheBonus) {
    using Shares = std::array<int, GameWinDialog::kCoinCount>;
    EXPECT_EQ(GameWinDialog::getCoinShares(25), (Shares{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    EXPECT_EQ(GameWinDialog::getCoinShares(50), (Shares{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(GameWinDialog::getCoinShares(7), (Shares{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(GameWinDialog::getCoinShares(0), Shares{});
    EXPECT_EQ(GameWinDialog::getCoinShares(-3), Shares{});
}

// The cases sit on the edges. At top level 5 even a draw of 100 shows nothing; at 6 and 20 the
// draw must be above 40, so 40 fails and 41 passes; at 21 a draw of 0 is enough. Without a video
// nothing is offered at any level.
TEST(WinDoubleOfferTest, ShownByTopLevelVideoAndDraw) {
    struct Case {
        bool video;
        int top;
        int draw;
        bool shown;
    };
    const Case cases[] = {{true, 5, 100, false}, {true, 6, 40, false}, {true, 6, 41, true}, {true, 20, 41, true},
                          {true, 21, 0, true},   {false, 30, 100, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameWinDialog::isDoubleOffered(c.video, c.top, c.draw), c.shown) << c.top << " " << c.draw;
    }
}

TEST_F(SceneDialogTest, TheWinBonusIsStoredOnConfirmAndShownArrivingCoinByCoin) {
    ASSERT_TRUE(openScene("open_board.txt"));
    setCoins(100);
    GameWinDialog* dialog = showWinDialog(25);
    ASSERT_NE(dialog, nullptr);
    auto* balance = sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_coin");
    ASSERT_NE(balance, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    // The first frames of the press animation: nothing yet.
    EXPECT_EQ(data().coins, 100);
    // Payment happens when the press animation ends, so the test waits for the paid flag and not
    // for a number of frames.
    ASSERT_TRUE(runUntil([dialog] { return dialog->isPaid(); }, 1.0));
    // Confirmed: the whole bonus is in the store before a single coin has landed.
    EXPECT_EQ(data().coins, 125);
    // Saved at once, so closing the game during the coin animation cannot lose the bonus.
    EXPECT_EQ(storedCoins(), 125);
    // The label still shows the old balance; it catches up as the coins land.
    EXPECT_EQ(balance->getString(), "100");
    std::vector<int> steps;
    int shown = 100;
    // Runs once per frame and notes each change of the shown balance, giving the size of every
    // landing in order, until the continue listener fires.
    runUntil([&] {
        if (dialog->getShownBalance() != shown) {
            steps.push_back(dialog->getShownBalance() - shown);
            shown = dialog->getShownBalance();
        }
        return continues > 0;
    }, 5.0);
    // 25 split into ten coins: 9 x 2 + 7, the same shares as in WinCoinSharesTest, ending at 125.
    EXPECT_EQ(steps, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(data().coins, 125);
}

// Once the bonus is paid, neither a second press nor the double button may pay again: the balance
// stays 40, not 80, and the listener is called once.
TEST_F(SceneDialogTest, ContinuePressedTwicePaysOnce) {
    ASSERT_TRUE(openScene("open_board.txt"));
    setCoins(0);
    GameWinDialog* dialog = showWinDialog(40);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    driver->step(20);  // the press animation is over: the button takes taps again
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    driver->step(20);
    ASSERT_TRUE(tapNode(dialog, "btnDouble"));
    runUntil([this] { return continues > 0; }, 5.0);
    EXPECT_EQ(data().coins, 40);
    EXPECT_EQ(continues, 1);
}

TEST_F(SceneDialogTest, TheCloseButtonPaysNothingAndQuits) {
    ASSERT_TRUE(openScene("open_board.txt"));
    setCoins(10);
    GameWinDialog* dialog = showWinDialog(25);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btn_close"));
    driver->step(30);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(continues, 0);
    // Closing gives the bonus up; 10 stays 10 in memory and in the file.
    EXPECT_EQ(data().coins, 10);
    EXPECT_EQ(storedCoins(), 10);
}

TEST_F(SceneDialogTest, TheDoubleVideoPaysTwiceTheBonusOnceItsRewardArrives) {
    host->setAnswer("hasRewardVideoAds", true);
    // From top level 21 the double offer does not depend on the draw, which keeps this test from
    // failing at random.
    data().setTopLevel(21);
    ASSERT_TRUE(openScene("open_board.txt", 21));
    setCoins(0);
    GameWinDialog* dialog = showWinDialog(25);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(sugar::findChildByNameRecursive(dialog, "btnDouble")->isVisible());
    ASSERT_TRUE(tapNode(dialog, "btnDouble"));
    driver->step(20);
    ASSERT_EQ(host->callsTo("showRewardVideoAds").size(), 1u);
    // Asking for the video pays nothing; the money waits for the host's reward.
    EXPECT_EQ(data().coins, 0);
    RecordingHost::sendVideoReward(GameWinDialog::kDoubleVideoKind);
    RecordingHost::sendVideoReward(GameWinDialog::kDoubleVideoKind);
    driver->step(2);
    // Twice 25 is 50. The second reward must change nothing, and neither may the plain bonus be
    // added on top, which would give 75.
    EXPECT_EQ(data().coins, 50);
    EXPECT_EQ(storedCoins(), 50);
    std::vector<int> steps;
    int shown = 0;
    runUntil([&] {
        if (dialog->getShownBalance() != shown) {
            steps.push_back(dialog->getShownBalance() - shown);
            shown = dialog->getShownBalance();
        }
        return continues > 0;
    }, 5.0);
    // The coins share the doubled amount: 50 / 10 = 5 each. The round brackets matter, as they
    // make ten fives and not the two values 10 and 5.
    EXPECT_EQ(steps, std::vector<int>(10, 5));
    EXPECT_EQ(data().coins, 50);
}

TEST_F(SceneDialogTest, ADoubleVideoWithoutItsRewardLeavesThePlainBonusToTake) {
    host->setAnswer("hasRewardVideoAds", true);
    data().setTopLevel(21);
    ASSERT_TRUE(openScene("open_board.txt", 21));
    setCoins(0);
    GameWinDialog* dialog = showWinDialog(25);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog, "btnDouble"));
    driver->step(20);
    // An unanswered video must not lock the dialog: the plain bonus can still be taken.
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    ASSERT_TRUE(runUntil([dialog] { return dialog->isPaid(); }, 1.0));
    EXPECT_EQ(data().coins, 25);
    // Payment is settled by whichever comes first, so this reward may not lift 25 to 50 or start a
    // second continue.
    RecordingHost::sendVideoReward(GameWinDialog::kDoubleVideoKind);  // too late: already paid
    runUntil([this] { return continues > 0; }, 5.0);
    EXPECT_EQ(data().coins, 25);
    EXPECT_EQ(continues, 1);
}

TEST_F(SceneDialogTest, RetryRestartsTheLevelInANewScene) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    // Kept only to tell the new scene from the old one; it must not be used once the restart has
    // begun.
    GamePlayScene* first = scene();
    // The loss is staged: the flag is set by hand and the failure reported directly, without
    // playing the moves out.
    level.isEnded = true;
    first->onGameFailed();
    ASSERT_TRUE(runUntil([this] { return shownPopup<GameLoseDialog>() != nullptr; }, 3.0));
    ASSERT_TRUE(tapNode(shownPopup<GameLoseDialog>(), "btnReplay"));
    // During the change there may be no level scene at all, so null is ruled out before the two
    // are compared.
    ASSERT_TRUE(runUntil([this, first] { return scene() != nullptr && scene() != first; }, 3.0));
    // The level object is shared by both attempts, so the restart has to clear its end flag and
    // give back the full 10 moves.
    EXPECT_FALSE(level.isEnded);  // a fresh attempt
    EXPECT_EQ(level.remaining, 10);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(waitForPlay());
    // The old scene is gone; the new one hears the level and the store.
    driver->step(2);
    // The level and the store outlive the scene, and both now have to notify the new one. From a
    // score of 0 this shows "1,500", with the thousands separator.
    level.addScore(1500);
    sugar::Node* bar = scene()->getTargetBar().getNode();
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_score")->getString(), "1,500");
    data().addBoosterCount(BOOSTER_HAMMER, 1);
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(scene()->getBoosterItem(0).getRoot(), "lbl_count")->getString(),
              std::to_string(data().getBoosterCount(BOOSTER_HAMMER)));
}

TEST_F(SceneDialogTest, RestartingWithoutLivesGoesThroughTheLivesShop) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    // Taking away the maximum empties any balance; the assert below confirms that it stops at 0.
    data().plusEnergy(-GameData::MAX_ENERGY);
    ASSERT_EQ(data().energy, 0);
    // No shop to buy a life in: the attempt ends as a loss.
    GamePlayScene* first = scene();
    // No opener is set for the lives shop, so the request is made but no life can come of it.
    first->restartGame();
    // The scene leaves once the loading curtain has closed.
    ASSERT_TRUE(runUntil([this] { return !exits.empty(); }, 3.0));
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_FALSE(exits[0].won);
    // The shop must have been asked for before the attempt was given up, so the loss is the second
    // choice and not the first.
    EXPECT_GT(shop_routes::requestCount(shop_routes::LIVES_SHOP), 0);
}

TEST_F(SceneDialogTest, ALifeBoughtInTheLivesShopRestartsTheLevel) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    data().plusEnergy(-GameData::MAX_ENERGY);
    int opened = 0;
    shop_routes::setOpener(shop_routes::LIVES_SHOP, [&](sugar::Node*, std::function<void()> onClosed) {
        ++opened;
        // The life is added before onClosed, because the scene looks at the energy again when the
        // shop reports that it has closed.
        GameData::getInstance()->plusEnergy(1);
        onClosed();
    });
    GamePlayScene* first = scene();
    first->restartGame();
    ASSERT_TRUE(runUntil([this, first] { return scene() != nullptr && scene() != first; }, 3.0));
    EXPECT_EQ(opened, 1);
    // With a life bought, the level restarts in a new scene and no loss may be reported on the
    // way.
    EXPECT_TRUE(exits.empty());
}

}  // namespace
