// A timed level through the real scene: the top bar shows the seconds as a time, the clock runs
// once a second of game frames while the board is in play and stands while the game is paused,
// and when it runs out the offer sells seconds instead of moves.
#include <gtest/gtest.h>

#include "engine/core/Button.h"
#include "engine/core/Label.h"
#include "play/GamePauseDialog.h"
#include "play/OutOfMoveDialog.h"
#include "play/TutorialDialog.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

class SceneTimedTest : public SceneFixture {
protected:
    std::string movesLabel() {
        return sugar::findChildByNameRecursive<sugar::Label>(scene()->getTargetBar().getNode(), "lbl_move")->getString();
    }

    template <class T>
    T* shownPopup() {
        T* p = popup<T>();
        return p && p->getNumberOfRunningActions() == 0 ? p : nullptr;
    }

    // Frames until the clock next takes a second (at most `limit`).
    int framesToNextTick(int limit = 200) {
        const int before = level.remaining;
        int frames = 0;
        while (level.remaining == before && frames < limit) {
            driver->step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SceneTimedTest, TheClockTakesASecondEverySixtyFramesOfPlayAndStandsWhilePaused) {
    ASSERT_TRUE(openScene("timed_open_board.txt"));  // 8 seconds
    ASSERT_FALSE(level.usesMoves);
    EXPECT_EQ(movesLabel(), "0:08");
    // The intro and the level task dialog take no time off.
    ASSERT_TRUE(waitForPlay());
    EXPECT_GE(level.remaining, 7);

    framesToNextTick();  // from a whole second on
    const int left = level.remaining;
    EXPECT_NEAR(framesToNextTick() + framesToNextTick(), 120, 1);
    EXPECT_EQ(level.remaining, left - 2);
    EXPECT_EQ(movesLabel(), pro::Util::getTimeString(left - 2, false));

    ASSERT_TRUE(tapNode(scene(), "btn_setting"));
    ASSERT_TRUE(runUntil([this] { return shownPopup<GamePauseDialog>() != nullptr; }, 2.0));
    const int paused = level.remaining;
    driver->step(240);
    EXPECT_EQ(level.remaining, paused) << "the clock stands while the pause dialog is open";
    ASSERT_TRUE(tapNode(popup<GamePauseDialog>(), "btnContinue"));
    EXPECT_LT(framesToNextTick(), 200) << "and runs again once the game goes on";
}

TEST_F(SceneTimedTest, TheClockStandsWhileATutorialStepIsOnScreen) {
    ASSERT_TRUE(openScene("timed_tutorial.txt"));  // 30 seconds, a guided first move
    ASSERT_TRUE(runUntil([] { return TutorialDialog::_curDlg != nullptr && !TutorialDialog::_curDlg->isClosing(); }));
    driver->step(300);
    EXPECT_EQ(level.remaining, 30) << "five seconds with the guided move on screen";
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);  // the move it shows
    // The message of the next turn stands the clock again until it is tapped away.
    ASSERT_TRUE(runUntil([] { return TutorialDialog::_curDlg != nullptr && TutorialDialog::_curDlg->isShowingContinue(); }));
    const int atMessage = level.remaining;
    EXPECT_GE(atMessage, 27) << "the move played out in a few seconds";
    driver->step(300);
    EXPECT_EQ(level.remaining, atMessage);
    driver->tap(sugar::Vec2(30.0f, 30.0f));
    driver->step(2);
    ASSERT_EQ(TutorialDialog::_curDlg, nullptr);
    EXPECT_LT(framesToNextTick(), 70) << "the clock runs on once the tutorial is over";
}

TEST_F(SceneTimedTest, WhenTheTimeRunsOutTheOfferSellsFifteenSeconds) {
    host->setAnswer("hasRewardVideoAds", true);
    ASSERT_TRUE(openScene("timed_open_board.txt"));
    ASSERT_TRUE(waitForPlay());
    ASSERT_TRUE(runUntil([this] { return shownPopup<OutOfMoveDialog>() != nullptr; }, 12.0));
    EXPECT_EQ(level.remaining, 0);
    EXPECT_EQ(movesLabel(), "0:00");
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_EQ(scene()->getFiveLeftEffects(), 0) << "\"5 moves left!\" is for moves";

    OutOfMoveDialog* dialog = shownPopup<OutOfMoveDialog>();
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_title")->getString(), "Out of time!");
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Button>(dialog, "btn_playon_move")->getTitleText(), "+15 seconds");
    data().plusCoin(500 - data().coins);
    ASSERT_TRUE(tapNode(dialog, "btn_continue"));
    driver->step(30);
    EXPECT_EQ(data().coins, 0);
    EXPECT_EQ(level.continueCount, 1);
    EXPECT_EQ(level.addedMoves, 15);
    ASSERT_TRUE(waitForPlay());
    EXPECT_GE(level.remaining, 14);
    EXPECT_LE(level.remaining, 15);

    // The next time the clock runs out the video is no longer offered; the seconds still are.
    ASSERT_TRUE(runUntil([this] { return shownPopup<OutOfMoveDialog>() != nullptr; }, 20.0));
    EXPECT_FALSE(sugar::findChildByNameRecursive(shownPopup<OutOfMoveDialog>(), "btn_playon_move")->isVisible());
    EXPECT_EQ(shownPopup<OutOfMoveDialog>()->getExtra(), OutOfMoveDialog::kExtraSeconds);
}

// A move-limited level keeps its words.
TEST_F(SceneTimedTest, OutOfMovesStillSaysMoves) {
    ASSERT_TRUE(openScene("last_move_short.txt"));
    ASSERT_TRUE(waitForPlay());
    swap(pro::IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntil([this] { return shownPopup<OutOfMoveDialog>() != nullptr; }));
    OutOfMoveDialog* dialog = shownPopup<OutOfMoveDialog>();
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(dialog, "lbl_title")->getString(), "Out of moves!");
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Button>(dialog, "btn_playon_move")->getTitleText(), "+5 moves");
    EXPECT_EQ(dialog->getExtra(), OutOfMoveDialog::kExtraMoves);
}

}  // namespace
