// The level start dialog: the three start items with the player's counts, buying one that is
// not owned, choosing items for the level, the win-streak row and the hint hand.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Label.h"
#include "play/BoosterBuyDialog.h"
#include "play/DialogTools.h"
#include "play/OpenLevelDialog.h"
#include "pro/Clock.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// Tests the start dialog without a level scene: open() reads a fixture level, shows the dialog
// over an empty scene and returns it ready for taps. The choices are checked on the shared level
// object, the counts and coins in the player's data, and the play presses in a counter fed by the
// listener.
class OpenLevelDialogTest : public SceneFixture {
protected:
    void TearDown() override {
        // The dialog is released before the base fixture takes down what it was built on. The
        // clock goes back to system time so that a fixed time cannot leak into later tests.
        held.reset();
        pro::Clock::useSystemTime();
        SceneFixture::TearDown();
    }

    // The store only adds differences: with 5 in stock, setStock(type, 2) adds -3.
    void setStock(BoosterType type, int n) { data().addBoosterCount(type, n - data().getBoosterCount(type)); }

    // The dialog for the fixture level, shown over an empty scene and done with its entrance.
    OpenLevelDialog* open(int index = 1) {
        // Null when the level cannot be read or the dialog cannot be made, so callers assert on
        // the result first.
        if (!readLevel("open_board.txt", index)) return nullptr;
        driver = std::make_unique<sugar::HeadlessDriver>();
        sugar::Scene* scene = driver->runScene();
        sugar::RefPtr<OpenLevelDialog> dialog = OpenLevelDialog::createWithLevel(&level);
        if (!dialog) return nullptr;
        dialog->setOnPlayListener([this] { ++plays; });
        dialog->show(scene, 7);
        driver->step(20);
        held = dialog;  // kept alive after it closes, so the test can press it again
        return dialog.get();
    }

    // A missing node counts as not visible, so a false result does not prove that the node exists.
    // Only the node's own flag is read, not those of its parents.
    static bool visible(sugar::Node* root, const char* name) {
        sugar::Node* node = sugar::findChildByNameRecursive(root, name);
        return node && node->isVisible();
    }

    int plays = 0;
    sugar::RefPtr<OpenLevelDialog> held;
};

// Only the line item has no stock, so index 1 alone swaps its count badge for the plus sign. Its
// label still holds "0" behind the hidden badge.
TEST_F(OpenLevelDialogTest, ItemsShowTheirCountsOrABuyButton) {
    setStock(BOOSTER_START_PLANE, 2);
    setStock(BOOSTER_START_LINE, 0);
    setStock(BOOSTER_START_BOMB, 5);
    OpenLevelDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const char* counts[3] = {"2", "0", "5"};
    for (int i = 0; i < 3; ++i) {
        sugar::Node* root = dialog->getItem(i).getRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(dialog->getItem(i).getType(), static_cast<BoosterType>(i + 1));
        EXPECT_EQ(visible(root, "num_plus"), i == 1) << i;
        EXPECT_EQ(visible(root, "num_bg"), i != 1) << i;
        EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(root, "txt_count")->getString(), counts[i]);
    }
}

TEST_F(OpenLevelDialogTest, ANotOwnedItemIsBoughtOverTheDialogAndThenShowsItsCount) {
    setStock(BOOSTER_START_LINE, 0);
    // 450 coins is the exact price of the pack, so the purchase below must leave 0.
    data().plusCoin(450 - data().coins);
    OpenLevelDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog->getItem(1).getRoot(), "btn"));
    driver->step(20);
    // A tap on an item without stock opens the purchase and must not choose the item as well.
    EXPECT_FALSE(level.itemFlags[1]);
    BoosterBuyDialog* buy = nullptr;
    // The purchase dialog is added as a child of the start dialog, so it is looked for there and
    // not among the scene's own children.
    for (sugar::Node* child : dialog->getChildren()) {
        if (auto* b = dynamic_cast<BoosterBuyDialog*>(child)) buy = b;
    }
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getType(), BOOSTER_START_LINE);
    // The purchase sits over the start dialog.
    EXPECT_EQ(dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene()),
              (std::vector<std::string>{"OpenLevelDialog", "BoosterBuyDialog"}));
    EXPECT_TRUE(buy->DoBuy());
    EXPECT_EQ(data().coins, 0);
    sugar::Node* root = dialog->getItem(1).getRoot();
    EXPECT_FALSE(visible(root, "num_plus"));
    // The pack holds three: 0 in stock plus 3 shows "3", on the same item and without reopening
    // the dialog.
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(root, "txt_count")->getString(), "3");
}

TEST_F(OpenLevelDialogTest, ChosenItemsAreMarkedOnTheLevelAndPlayStartsOnce) {
    setStock(BOOSTER_START_PLANE, 1);
    setStock(BOOSTER_START_BOMB, 1);
    OpenLevelDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog->getItem(0).getRoot(), "btn"));
    driver->step(20);
    ASSERT_TRUE(tapNode(dialog->getItem(2).getRoot(), "btn"));
    driver->step(20);
    EXPECT_TRUE(level.itemFlags[0]);
    EXPECT_FALSE(level.itemFlags[1]);
    EXPECT_TRUE(level.itemFlags[2]);
    EXPECT_TRUE(visible(dialog->getItem(0).getRoot(), "selected"));
    EXPECT_FALSE(visible(dialog->getItem(0).getRoot(), "num_bg"));  // the count hides while chosen
    // A second tap on a chosen item takes the choice back, while item 0 stays chosen.
    ASSERT_TRUE(tapNode(dialog->getItem(2).getRoot(), "btn"));
    driver->step(20);
    EXPECT_FALSE(level.itemFlags[2]);
    ASSERT_TRUE(tapNode(dialog, "btn_play"));
    driver->step(20);
    // The dialog has already been told to play; this press reaches it only because `held` keeps it
    // alive, and it must not call the listener again.
    ASSERT_TRUE(tapNode(dialog, "btn_play"));
    driver->step(20);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(level.itemFlags[0]);  // the choice goes with the level into play
}

TEST_F(OpenLevelDialogTest, AStreakOfNineShowsTheSixthRow) {
    // A Saturday noon: the win-streak period.
    std::tm saturday{};
    // std::tm counts years from 1900 and months from 0, so 11 is the twelfth month.
    saturday.tm_year = 2026 - 1900;
    saturday.tm_mon = 11;
    saturday.tm_mday = 26;
    saturday.tm_hour = 12;
    // -1 lets mktime work out daylight saving itself. It reads the fields as local time, so this
    // is noon in whatever time zone the test runs.
    saturday.tm_isdst = -1;
    pro::Clock::setFixedTime(static_cast<int64_t>(std::mktime(&saturday)));
    // The streak row needs the newest level, so the top level and the opened level are both 20.
    data().setTopLevel(20);
    for (int i = 0; i < 9; ++i) data().plusCurWinStreak();
    ASSERT_TRUE(data().isWinStreakPeriodNow());
    OpenLevelDialog* dialog = open(20);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isStreakLayout());
    EXPECT_EQ(level.streakItemLevel, 6);
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_streak")->getString(), "Streak: 6");
    // The rows are alternatives: with streak level 6, bundle1 to bundle5 must be hidden.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(visible(dialog, ("bundle" + std::to_string(i)).c_str()), i == 6) << i;
}

// A streak and a last life are both set up, yet level 4 is below top level 20, so neither the row
// nor the hint may appear. The clock is not fixed, so this has to hold on any day.
TEST_F(OpenLevelDialogTest, AnOlderLevelHasNoStreakRowAndNoHint) {
    data().setTopLevel(20);
    for (int i = 0; i < 3; ++i) data().plusCurWinStreak();
    // Leaves exactly one life, since plusEnergy also takes a difference.
    data().plusEnergy(1 - data().energy);
    OpenLevelDialog* dialog = open(4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isStreakLayout());
    EXPECT_EQ(level.streakItemLevel, 0);
    EXPECT_EQ(dialog->getHintItem(), -1);
}

TEST_F(OpenLevelDialogTest, ALastLifeAfterRetriesOnTheNewestLevelPointsAtAnItem) {
    data().plusTopLevelRetryCount();
    data().plusTopLevelRetryCount();
    data().plusEnergy(1 - data().energy);
    ASSERT_EQ(data().energy, 1);
    setStock(BOOSTER_START_PLANE, 1);
    setStock(BOOSTER_START_LINE, 1);
    setStock(BOOSTER_START_BOMB, 1);
    OpenLevelDialog* dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    const int hinted = dialog->getHintItem();
    // Any of the three items will do, as all are in stock; -1 would mean no hint.
    ASSERT_GE(hinted, 0);
    ASSERT_LT(hinted, 3);
}

}  // namespace
