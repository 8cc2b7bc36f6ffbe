// Buttons on a real board: parts switched off one per ordinary hit, the last one releasing the
// button, and a release passing along the buttons of the same group one step (0.05 s) at a time
// whatever parts they still have, but not to a neighbouring button of another group.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/ButtonCandySprite.h"
#include "support/BoardFixture.h"

namespace {

class BlockerButtonTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    void hit(int row, int col) {
        candy(row, col)->destroy(CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    }
    bool released(int row, int col) const { return !candy(row, col) || candy(row, col)->isDestroyed(); }
};

// Board 5, row 0: buttons of group 1 at (0,0) (one part), (0,1) (two parts) and (0,2), and one of
// group 2 at (0,3).
TEST_F(BlockerButtonTest, ReleaseRunsAlongTheGroupOneStepAtATime) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 5));
    auto* middle = dynamic_cast<ButtonCandySprite*>(candy(0, 1));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getLinked(), ButtonCandySprite::kLeft | ButtonCandySprite::kRight);
    ASSERT_NE(middle->getLineLeft(), nullptr);
    EXPECT_TRUE(middle->getLineLeft()->isVisible());
    EXPECT_EQ(dynamic_cast<ButtonCandySprite*>(candy(0, 3))->getLinked(), 0);

    hit(0, 0);
    EXPECT_TRUE(released(0, 0));
    driver.step(2);  // 0.033 s
    EXPECT_FALSE(released(0, 1));
    driver.step(1);  // 0.05 s: the second, though it had two parts
    EXPECT_TRUE(released(0, 1));
    EXPECT_FALSE(released(0, 2));
    driver.step(2);  // 0.083 s
    EXPECT_FALSE(released(0, 2));
    driver.step(1);  // 0.10 s: the third
    EXPECT_TRUE(released(0, 2));
    runSeconds(0.5f);
    ASSERT_NE(candy(0, 3), nullptr);  // another group
    EXPECT_FALSE(candy(0, 3)->isDestroyed());
    EXPECT_TRUE(board->checkQuiet());
}

// Board 5, (1,0): a button of three parts.
TEST_F(BlockerButtonTest, ButtonLosesAPartPerHitAndTheThirdReleasesIt) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 5));
    CandySprite* button = candy(1, 0);
    hit(1, 0);
    EXPECT_EQ(button->getExtra(), 2);
    hit(1, 0);
    EXPECT_EQ(button->getExtra(), 1);
    EXPECT_FALSE(button->isDestroyed());
    hit(1, 0);
    EXPECT_TRUE(button->isDestroyed());
    runSeconds(0.3f);
    EXPECT_EQ(candy(1, 0), nullptr);
    ASSERT_NE(candy(0, 0), nullptr);  // the button above belongs to another group
    EXPECT_FALSE(candy(0, 0)->isDestroyed());
}

}  // namespace
