// Every layout of the level screens loads and carries the nodes the code and the scripted
// driver find by name, and the hand and outline layouts have the animations the overlay plays.
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"

namespace {

// Checks that the layouts of the level screens load and contain the names listed for them, and
// that the tutorial hand knows its five animations. The table lives inside the first test, which
// loads a file and then searches its whole tree once per name. Around each test the fixture swaps
// the process-wide asset root and empties the layout cache, so the tests neither use nor leave
// behind layouts from another root.
struct LayoutCase {
    const char* file;
    std::vector<const char*> names;
};

class DialogLayoutTest : public ::testing::Test {
protected:
    // The old root is saved before it is overwritten. The cache is cleared after the switch, so
    // that a layout loaded under the earlier root is not served here.
    void SetUp() override {
        saved = sugar::FileUtils::getInstance().getAssetRoot();
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
        sugar::LayoutNode::clearCache();
    }
    // Undoes SetUp in the same order: root first, then the cache, which by now holds layouts
    // loaded from the test's root.
    void TearDown() override {
        sugar::FileUtils::getInstance().setAssetRoot(saved);
        sugar::LayoutNode::clearCache();
    }
    std::string saved;
};

// Names are searched from the root one by one, so a hit says nothing about which parent holds the
// node. Numbered series are often listed by their ends only: "coin0" and "coin9" are checked,
// coin1 to coin8 are not.
TEST_F(DialogLayoutTest, EveryLayoutHasTheNodesItsCodeUses) {
    const std::vector<LayoutCase> cases = {
        {"dialog/GameScene.csb",
         {"bg", "top_bar", "lbl_level", "lbl_move", "lbl_score", "score_bar", "sprite", "star_done1", "star_done3",
          "star_undone1", "star_undone3", "TargetNodeBox", "Target1", "Target4", "centerCandy", "lbl_count", "mark_done",
          "mark_fail", "bottom_bar", "booster1", "booster4", "btn", "icon", "selected", "btn_setting", "btn_skip",
          "Node_1", "lbl_coin"}},
        {"dialog/LevelTaskDlg.csb", {"Node_1", "targetBoxNode", "task1", "task4"}},
        {"dialog/PauseDlg.csb", {"btn_close", "btnContinue", "btnReturn", "chk_music", "chk_effect"}},
        {"dialog/OutOfMoveDlg.csb", {"Node_1", "lbl_totalGold", "btn_continue", "lbl_price", "btn_playon_move", "btn_close"}},
        {"dialog/GameWinDlg.csb",
         {"Node_1", "coin_bar", "lbl_coin", "button", "img_coin", "btn_continue", "btn_close", "btnDouble", "lbl_level",
          "lbl_bonus", "lbl_score", "star1", "star2", "star3", "coin0", "coin9", "particle"}},
        {"dialog/GameLoseDlg.csb", {"Node_1", "lbl_level", "TargetNodeBox", "Target1", "Target4", "btn_close", "btnReplay"}},
        {"dialog/BoosterBuyDlg.csb", {"pic_explain", "lbl_explain", "btn_buy", "lbl_price", "lbl_totalGold", "btn_close"}},
        {"dialog/BoosterExplainDlg.csb", {"eSprite", "eLabel"}},
        {"dialog/MessageDlg.csb", {"lbl_text", "btn_ok"}},
        {"dialog/TutorialDlg.csb", {"label_bg", "btn_skip", "Node_1", "label", "img_continue", "anchor_bottom"}},
        {"dialog/tutorial_line.csb", {"root", "straight", "up", "down"}},
        {"dialog/tutorial_line_v.csb", {"root", "straight", "up", "down"}},
        {"dialog/OpenLevelDlg.csb",
         {"bg", "top_panel", "lbl_hard", "lbl_level", "TargetNodeBox", "Target4", "item1", "item3", "icon", "num_bg",
          "txt_count", "num_plus", "selected", "btn_close", "btn_play"}},
        {"dialog/OpenLevelDlg2.csb", {"lbl_streak", "bundle1", "bundle6", "item1", "btn_play"}},
        {"dialog/StreakEndDlg.csb", {"Node_1", "lbl_streak", "btn_return", "btn_close"}},
    };
    // A layout that fails to load ends the test, while missing names are only collected, so one
    // run lists all the gaps of a file.
    for (const LayoutCase& c : cases) {
        sugar::RefPtr<sugar::LayoutNode> root = sugar::LayoutNode::create(c.file);
        ASSERT_NE(root, nullptr) << c.file << ": " << sugar::LayoutNode::getLastError();
        for (const char* name : c.names) {
            EXPECT_NE(sugar::findChildByNameRecursive(root.get(), name), nullptr) << c.file << " lacks " << name;
        }
    }
}

TEST_F(DialogLayoutTest, TheHandHasAnAnimationForEveryDirectionAndTheClick) {
    sugar::RefPtr<sugar::LayoutNode> hand = sugar::LayoutNode::create("dialog/TutorialHand.csb");
    ASSERT_NE(hand, nullptr) << sugar::LayoutNode::getLastError();
    for (const char* name : {"up", "down", "left", "right", "click"}) {
        EXPECT_TRUE(hand->playAnimation(name, true)) << name;
    }
    // An unknown name must give false. This shows that the true results above depend on the
    // animation being there.
    EXPECT_FALSE(hand->playAnimation("sideways", true));
}

}  // namespace
