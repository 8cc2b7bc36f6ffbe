// The booster flow through the level scene: a press on the booster bar, the target picked on the
// board, the charge (once, and only for a use the board took), the purchase dialog without stock,
// Back while picking, and the booster hint near the end of the moves.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "engine/core/Label.h"
#include "candy/CandySprite.h"
#include "play/BoosterBuyDialog.h"
#include "play/BoosterExplainDialog.h"
#include "play/DialogTools.h"
#include "play/GamePauseDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// Drives boosters the way a player does: a press on the bar starts a pick, a tap on a board square
// names the target, and the scene charges the store if the layer accepts the use. The tests follow
// three things together: the scene's booster step, the stock in the player's data and the visible
// signs (dimming, explanation dialog, selected item).
class SceneBoosterTest : public SceneFixture {
protected:
    // The fixture must reach the point where the board takes input, as the tests press the bar at
    // once.
    bool startOn(const std::string& fixture) { return openScene(fixture) && waitForPlay(); }

    // A press on the booster bar's item of that type (slots 0-3 hold types 4-7).
    void pressBooster(BoosterType type) {
        // The slot is the distance from the hammer: BOOSTER_RAINBOW, type 7, gives 7 - 4 = slot 3.
        // Other types, such as the start items, have no slot here.
        BoosterItem& item = scene()->getBoosterItem(static_cast<int>(type) - static_cast<int>(BOOSTER_HAMMER));
        // A failed ASSERT leaves only this helper; the calling test runs on, so its own checks
        // must catch a press that did not happen.
        ASSERT_TRUE(tapNode(item.getRoot(), "btn"));
        driver->step(15);  // the press animation, then the press itself
    }

    void setStock(BoosterType type, int n) { data().addBoosterCount(type, n - data().getBoosterCount(type)); }

    // Frames until the booster has landed and the board takes moves again.
    bool waitForBoosterEnd() {
        // All three are needed: the pick may be over while the effect still runs, and the effect
        // may be over while the board is still settling.
        return runUntil([this] { return scene()->getBoosterStep() == GamePlayScene::BOOSTER_IDLE &&
                                        !scene()->isBoosterApplying() && scene()->getBoardLayer()->isWaitingForInput(); });
    }
};

TEST_F(SceneBoosterTest, AHammerIsChargedOnceWhenTheBoardTakesIt) {
    // Two in stock, so that a wrong second charge has something to take and would show as 0.
    setStock(BOOSTER_HAMMER, 2);
    ASSERT_TRUE(startOn("open_board.txt"));
    pressBooster(BOOSTER_HAMMER);
    EXPECT_EQ(scene()->getActiveBooster(), BOOSTER_HAMMER);
    EXPECT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_FIRST_TARGET);
    EXPECT_TRUE(scene()->isDimmed());
    EXPECT_NE(BoosterExplainDialog::_instance, nullptr);
    EXPECT_EQ(dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene()),
              std::vector<std::string>{"BoosterExplainDialog"});
    EXPECT_TRUE(scene()->getBoosterItem(0).isSelected());
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 2);  // nothing is charged for the choice

    CandySprite* target = scene()->getBoardLayer()->getCurrentBoard()->getCandy(2, 2);
    // An empty square would make the tap below prove nothing.
    ASSERT_NE(target, nullptr);
    tapCell(pro::IntVec2(2, 2));
    EXPECT_TRUE(scene()->isBoosterApplying());
    // The charge comes with the accepted tap, not at the end of the effect.
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 1);
    // More taps while the effect runs: on the board and on the item.
    tapCell(pro::IntVec2(3, 3));
    tapCell(pro::IntVec2(0, 0));
    // The bar is tried as well: with one hammer left, a press during the effect could otherwise
    // start a new pick.
    pressBooster(BOOSTER_HAMMER);
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 1);
    ASSERT_TRUE(waitForBoosterEnd());
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 1);
    EXPECT_FALSE(scene()->isDimmed());
    EXPECT_EQ(BoosterExplainDialog::_instance, nullptr);
    EXPECT_FALSE(scene()->getBoosterItem(0).isSelected());
    // The layer has its own selecting flag; left set, later touches would still be read as picks.
    EXPECT_FALSE(scene()->getBoardLayer()->boosterSelecting);
    EXPECT_EQ(level.remaining, 10);  // a booster costs no move
}

TEST_F(SceneBoosterTest, APressWithoutStockOpensThePurchaseDialog) {
    setStock(BOOSTER_CROSS, 0);
    ASSERT_TRUE(startOn("open_board.txt"));
    pressBooster(BOOSTER_CROSS);
    // Without stock no pick begins at all, so there is nothing to undo when the purchase dialog
    // closes.
    EXPECT_EQ(scene()->getActiveBooster(), BOOSTER_NONE);
    EXPECT_FALSE(scene()->getBoosterItem(1).isSelected());
    EXPECT_FALSE(scene()->isDimmed());
    BoosterBuyDialog* dialog = popup<BoosterBuyDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), BOOSTER_CROSS);
    EXPECT_EQ(dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene()),
              std::vector<std::string>{"BoosterBuyDialog"});
}

// A purchase gives three pieces: hammers at 250 each make 750, so 749 is one coin short, and
// rainbows at 700 each make 2100. The balances that buy are exact and must end at 0; those that do
// not must stay untouched and open the coin shop once.
TEST_F(SceneBoosterTest, ThreePiecesCostThreeTimesThePrice) {
    struct Case {
        BoosterType type;
        int coins;
        bool buys;
    };
    const Case cases[] = {{BOOSTER_HAMMER, 750, true}, {BOOSTER_HAMMER, 749, false}, {BOOSTER_RAINBOW, 2100, true},
                          {BOOSTER_BOMB, 1499, false}};
    ASSERT_TRUE(openScene("open_board.txt"));
    int shops = 0;
    // The opener only counts and never calls back, so a refused purchase is not tried again with
    // the same coins.
    shop_routes::setOpener(shop_routes::COIN_SHOP, [&](sugar::Node*, std::function<void()>) { ++shops; });
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        data().plusCoin(c.coins - data().coins);
        const int before = data().getBoosterCount(c.type);
        const int shopsBefore = shops;
        // DoBuy is called on a dialog that is never shown, which tests the purchase apart from
        // taps and animations.
        sugar::RefPtr<BoosterBuyDialog> dialog = BoosterBuyDialog::createWithType(c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->DoBuy(), c.buys);
        EXPECT_EQ(data().coins, c.buys ? 0 : c.coins);
        EXPECT_EQ(data().getBoosterCount(c.type), before + (c.buys ? 3 : 0));
        EXPECT_EQ(shops, shopsBefore + (c.buys ? 0 : 1));
    }
    // Types without a price cannot be offered.
    EXPECT_EQ(BoosterBuyDialog::createWithType(BOOSTER_NONE), nullptr);
    // 9 lies beyond the last bar type, 7; the factory must answer null for it and not build a
    // dialog without a price.
    EXPECT_EQ(BoosterBuyDialog::createWithType(static_cast<BoosterType>(9)), nullptr);
}

TEST_F(SceneBoosterTest, ATapOnAMissingSquareChargesNothingAndKeepsThePick) {
    setStock(BOOSTER_BOMB, 1);
    ASSERT_TRUE(startOn("open_board.txt"));
    pressBooster(BOOSTER_BOMB);
    ASSERT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_FIRST_TARGET);
    tapCell(pro::IntVec2(7, 7));  // outside the 5 x 5 board
    // One coordinate is on the board (0 to 4) and the other is not, so both have to be checked.
    tapCell(pro::IntVec2(2, 6));
    EXPECT_EQ(data().getBoosterCount(BOOSTER_BOMB), 1);
    EXPECT_FALSE(scene()->isBoosterApplying());
    // A missed tap leaves the pick open so the player can aim again; a use the layer refuses ends
    // it, as the next test shows.
    EXPECT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_FIRST_TARGET);
    // A second press on the item ends the pick uncharged.
    pressBooster(BOOSTER_BOMB);
    EXPECT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_IDLE);
    EXPECT_FALSE(scene()->isDimmed());
    EXPECT_EQ(data().getBoosterCount(BOOSTER_BOMB), 1);
}

TEST_F(SceneBoosterTest, AUseTheBoardRefusesEndsTheFlowUncharged) {
    setStock(BOOSTER_HAMMER, 1);
    // With two boards, only the current one may take a booster.
    ASSERT_TRUE(startOn("two_boards.txt"));
    pressBooster(BOOSTER_HAMMER);
    // A piece of the board that is not in play now: the layer refuses it.
    Board* other = scene()->getBoardLayer()->getBoard(1);
    ASSERT_NE(other, nullptr);
    CandySprite* elsewhere = other->getCandy(0, 0);
    ASSERT_NE(elsewhere, nullptr);
    // The scene is called directly, because a tap lands on the board in play and could not name
    // this piece.
    scene()->onSelectBoosterCandy(elsewhere);
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 1);
    EXPECT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_IDLE);
    EXPECT_FALSE(scene()->isBoosterApplying());
    EXPECT_FALSE(scene()->getBoardLayer()->boosterSelecting);
    EXPECT_FALSE(scene()->getBoosterItem(0).isSelected());
    // A refused use must not be counted in the level's statistics either; index 0 is the hammer.
    EXPECT_EQ(level.statistics.levelBooster[0], 0);
}

TEST_F(SceneBoosterTest, BackWhilePickingATargetDoesNotPause) {
    setStock(BOOSTER_RAINBOW, 1);
    ASSERT_TRUE(startOn("open_board.txt"));
    pressBooster(BOOSTER_RAINBOW);
    driver->pressKey(sugar::KeyCode::Back);
    // Enough frames for a pause dialog to appear if Back had wrongly opened one.
    driver->step(30);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(popup<GamePauseDialog>(), nullptr);
    EXPECT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_FIRST_TARGET);
    // Without a booster, Back pauses and opens the pause dialog; Back again closes it and resumes.
    pressBooster(BOOSTER_RAINBOW);
    // The second press on the item cancels the pick, so the next Back meets a scene without an
    // active booster.
    ASSERT_EQ(scene()->getBoosterStep(), GamePlayScene::BOOSTER_IDLE);
    driver->pressKey(sugar::KeyCode::Back);
    driver->step(30);
    EXPECT_TRUE(GameState::_isPaused);
    ASSERT_NE(popup<GamePauseDialog>(), nullptr);
    driver->pressKey(sugar::KeyCode::Back);
    driver->step(30);
    EXPECT_FALSE(GameState::_isPaused);
    EXPECT_EQ(popup<GamePauseDialog>(), nullptr);
}

TEST_F(SceneBoosterTest, TheHintPulsesBelowFourMovesAndStopsWhenMovesAreAdded) {
    struct Case {
        const char* file;
        BoosterType hinted;
    };
    const Case cases[] = {{"hint_hammer.txt", BOOSTER_HAMMER}, {"hint_cross.txt", BOOSTER_CROSS}, {"hint_bomb.txt", BOOSTER_BOMB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(startOn(c.file));
        // The swap costs one move, so the new turn begins with 3, the first count below four.
        level.remaining = 4;
        swap(pro::IntVec2(0, 1), pro::DIR_DOWN);
        ASSERT_TRUE(waitForPlay());
        ASSERT_EQ(level.remaining, 3);
        for (int slot = 0; slot < 4; ++slot) {
            const BoosterItem& item = scene()->getBoosterItem(slot);
            // Compares both ways: the expected slot must pulse and the other three must not.
            EXPECT_EQ(item.isHinting(), item.getType() == c.hinted) << slot;
        }
        // 3 + 5 = 8 moves. No frame runs before the checks, so the hints have to stop within this
        // call and not at the next turn.
        level.incRemainMove(5);
        for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(scene()->getBoosterItem(slot).isHinting()) << slot;
        // The pulse scales the item, so stopping it midway must also restore the size. Slot 0 is
        // the one that pulsed in the hammer case.
        EXPECT_FLOAT_EQ(scene()->getBoosterItem(0).getRoot()->getScale(), 1.0f);
        // Each case needs a fresh scene: the driver goes first, then the candy pools are emptied,
        // then the global flags are cleared for the next startOn.
        driver.reset();
        test_support::drainCandyPools();
        clearFlags();
    }
}

TEST_F(SceneBoosterTest, AHammerFromTheBarOnACoveredPieceTakesOnlyTheCover) {
    setStock(BOOSTER_HAMMER, 1);
    ASSERT_TRUE(startOn("boosters.txt"));
    Board* board = scene()->getBoardLayer()->getCurrentBoard();
    CandySprite* covered = board->getCandy(3, 3);
    ASSERT_NE(covered, nullptr);
    ASSERT_NE(board->getTopCandies(3, 3), nullptr);
    // Copied before the hit, so the comparison still works if the piece at that square is
    // replaced.
    const CandyKind kind = covered->getKind();
    pressBooster(BOOSTER_HAMMER);
    tapCell(pro::IntVec2(3, 3));
    ASSERT_TRUE(waitForBoosterEnd());
    EXPECT_EQ(data().getBoosterCount(BOOSTER_HAMMER), 0);
    const auto* tops = board->getTopCandies(3, 3);
    // A square without covers may have no list at all or an empty one; both mean the cover is
    // gone.
    EXPECT_TRUE(tops == nullptr || tops->count == 0);
    ASSERT_NE(board->getCandy(3, 3), nullptr);
    EXPECT_EQ(board->getCandy(3, 3)->getKind().type, kind.type);
    EXPECT_EQ(board->getCandy(3, 3)->getKind().color, kind.color);
}

TEST_F(SceneBoosterTest, TheCountOnTheBarFollowsTheStore) {
    setStock(BOOSTER_RAINBOW, 0);
    ASSERT_TRUE(openScene("open_board.txt"));
    sugar::Node* root = scene()->getBoosterItem(3).getRoot();
    // Looks the label up again at each call, so it reads what is shown at that moment.
    auto count = [root] { return sugar::findChildByNameRecursive<sugar::Label>(root, "lbl_count")->getString(); };
    EXPECT_EQ(count(), "0");
    data().addBoosterCount(BOOSTER_RAINBOW, 3);
    // No frame is stepped in between: the label follows the store's own notice of the change, not
    // a refresh per frame.
    EXPECT_EQ(count(), "3");
}

}  // namespace
