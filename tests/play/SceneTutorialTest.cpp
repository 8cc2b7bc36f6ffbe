// The tutorial overlay through the level scene: the outline of one and two squares, touches only
// through the highlighted squares of a guided step, a message step closed by a tap, Back
// skipping the whole tutorial, and the open overlay forgotten when its scene goes away.
#include <gtest/gtest.h>

#include "play/TutorialDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;
using Piece = TutorialDialog::OutlinePiece;

class SceneTutorialTest : public SceneFixture {
protected:
    // The scene of the tutorial level, run until the overlay of its first step is on screen.
    bool openTutorial() {
        return openScene("open_board_tutorial.txt") &&
               runUntil([] { return TutorialDialog::_curDlg != nullptr && !TutorialDialog::_curDlg->isClosing(); });
    }
};

TEST(TutorialBorderTest, NeighbourBitsOfTheHighlightedSquares) {
    pro::List<pro::IntVec2> squares;
    squares.add(pro::IntVec2(4, 4));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(0, squares), 0);
    squares.add(pro::IntVec2(4, 5));  // right of the first
    squares.add(pro::IntVec2(5, 5));  // below the second, down-right of the first
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(0, squares), (1 << 3) | (1 << 6));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(1, squares), (1 << 1) | (1 << 2));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(2, squares), (1 << 0) | (1 << 4));
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(3, squares), 0);  // no such square
    EXPECT_EQ(TutorialDialog::getTutorialCellBorder(-1, squares), 0);
}

TEST_F(SceneTutorialTest, TwoSquaresGetSixOutlinePiecesAndAreTheOnlyWayToTheBoard) {
    ASSERT_TRUE(openTutorial());
    TutorialDialog* overlay = TutorialDialog::_curDlg;
    // (2,1) over (3,1): no piece on the shared side; the outer sides turn straight at the join.
    const std::vector<Piece> expected = {{0, 0, -1}, {0, 90, 0}, {0, 270, -1}, {1, 90, -1}, {1, 180, -1}, {1, 270, 0}};
    EXPECT_EQ(overlay->getOutline(), expected);
    ASSERT_EQ(overlay->getTouchRects().size(), 2u);
    EXPECT_FALSE(overlay->isShowingContinue());

    // A finger elsewhere never reaches the board; on a highlighted square it picks the piece up.
    ASSERT_TRUE(scene()->getBoardLayer()->isWaitingForInput() || waitForPlay());
    MatchGameLayer* layer = scene()->getBoardLayer();
    auto touchDownOn = [&](const pro::IntVec2& cell) {
        const sugar::Vec2 point = layer->getCellWorldPos(layer->getCurrentBoard(), cell);
        driver->touchBegan(0, point);
        driver->step(1);
        const bool picked = layer->selectedCandy != nullptr;
        driver->touchCancelled(0, point);
        driver->step(1);
        return picked;
    };
    EXPECT_FALSE(touchDownOn(pro::IntVec2(0, 0)));
    EXPECT_FALSE(touchDownOn(pro::IntVec2(2, 2)));
    EXPECT_TRUE(touchDownOn(pro::IntVec2(2, 1)));
    EXPECT_TRUE(touchDownOn(pro::IntVec2(3, 1)));
    EXPECT_EQ(level.remaining, 10);
    EXPECT_EQ(TutorialDialog::_curDlg, overlay);
    // The prescribed move through the highlighted squares is made, and the overlay closes.
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([this] { return level.remaining == 9; }, 5.0));
    // The next turn shows the message step over one square: four pieces, all ending.
    ASSERT_TRUE(runUntil([] { return TutorialDialog::_curDlg != nullptr && TutorialDialog::_curDlg->isShowingContinue(); }));
    TutorialDialog* message = TutorialDialog::_curDlg;
    const std::vector<Piece> single = {{0, 0, -1}, {0, 90, -1}, {0, 180, -1}, {0, 270, -1}};
    EXPECT_EQ(message->getOutline(), single);
    EXPECT_TRUE(message->getTouchRects().empty());
    EXPECT_TRUE(message->isShowingContinue());
    driver->tap(sugar::Vec2(30.0f, 30.0f));  // anywhere
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
}

TEST_F(SceneTutorialTest, BackSkipsTheWholeTutorial) {
    ASSERT_TRUE(openTutorial());
    driver->pressKey(sugar::KeyCode::Back);
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
    EXPECT_TRUE(level.isTutorialEnded(0));
    EXPECT_FALSE(GameState::_isPaused);  // the key was the overlay's, not a pause
    ASSERT_TRUE(waitForPlay());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(waitForPlay());
    driver->step(30);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);  // no second step
    EXPECT_EQ(level.remaining, 9);
}

TEST_F(SceneTutorialTest, AnOverlayLeftOpenIsForgottenWithItsScene) {
    ASSERT_TRUE(openTutorial());
    // The scene goes away with the overlay still open (a restart replaces it).
    driver->runScene(nullptr);
    driver->step(2);
    EXPECT_EQ(TutorialDialog::_curDlg, nullptr);
}

}  // namespace
