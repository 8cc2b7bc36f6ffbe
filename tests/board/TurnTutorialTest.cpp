// Guided tutorial moves: the move the step names is accepted (in either direction), any other is
// refused, costs no move and leaves nothing queued; the step's pieces are the hint.
//
// The 5 x 5 board: green at (2,0), (2,1) and (3,2) (swapping (2,2) with (3,2) completes row 2),
// and green at (0,3), (0,4) and (1,2) (swapping (0,2) with (1,2) completes row 0).
// Step 0 names (2,2) and (3,2); step 1 a tap on (2,2); step 2 the squares (2,0), (2,1), (3,2).
#include <gtest/gtest.h>

#include "board/Board.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class TurnTutorialTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(loadBoard("gravity/turn_tutorial.txt"));
    }

    // The player's swap as the layer makes it, then the tutorial check; the checked result.
    int swapAndCheck(int row, int col, pro::Direction direction) {
        CandySprite* partner = nullptr;
        int result = board->canSwapCandies(pro::IntVec2(row, col), direction, &partner, true, true, nullptr);
        EXPECT_GT(result, 0) << "the swap itself must make a match";
        board->checkTutorial(result, candy(row, col), partner);
        return result;
    }

    void clearQueue() {
        for (CandyList* group : board->_pendingLists) delete group;
        board->_pendingLists.clear();
    }
};

struct SwapCase {
    int turn;
    int row;
    int col;
    pro::Direction direction;
    bool accepted;
};

class TurnTutorialSwapTest : public TurnTutorialTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(TurnTutorialSwapTest, OnlyTheNamedMoveIsAccepted) {
    const SwapCase& c = GetParam();
    host->turnCount = c.turn;
    const int result = swapAndCheck(c.row, c.col, c.direction);
    if (c.accepted) {
        EXPECT_GT(result, 0);
        EXPECT_FALSE(board->_pendingLists.isEmpty());
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(board->_pendingLists.isEmpty());
    }
    clearQueue();
}

INSTANTIATE_TEST_SUITE_P(
    TurnTutorialSteps, TurnTutorialSwapTest,
    ::testing::Values(SwapCase{0, 2, 2, pro::DIR_DOWN, true},   // the named pair
                      SwapCase{0, 3, 2, pro::DIR_UP, true},     // the same pair the other way
                      SwapCase{0, 0, 2, pro::DIR_DOWN, false},  // another match elsewhere
                      SwapCase{0, 1, 2, pro::DIR_DOWN, false},  // one named square, wrong partner
                      SwapCase{2, 2, 2, pro::DIR_DOWN, true},   // the group stands on the named squares
                      SwapCase{2, 1, 2, pro::DIR_DOWN, false},  // the same row, made from above
                      SwapCase{3, 0, 2, pro::DIR_DOWN, true})); // past the last step: free play

TEST_F(TurnTutorialTest, TapStepAcceptsOnlyATapOnItsSquare) {
    host->turnCount = 1;
    board->registerSingleSelection(candy(2, 2), nullptr);
    int result = 1;
    board->checkTutorial(result, candy(2, 2), nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(board->_pendingLists.count, 1);
    clearQueue();

    board->registerSingleSelection(candy(0, 0), nullptr);
    result = 1;
    board->checkTutorial(result, candy(0, 0), nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(board->_pendingLists.isEmpty());
}

TEST_F(TurnTutorialTest, HintShowsTheStepsPieces) {
    host->turnCount = 0;
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->_hintCandies.count, 2);
    EXPECT_TRUE(board->_hintCandies.contains(candy(2, 2)));
    EXPECT_TRUE(board->_hintCandies.contains(candy(3, 2)));

    // Three or more squares: the pieces of the colour most of them share.
    host->turnCount = 2;
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->_hintCandies.count, 3);
    for (const auto& at : {std::pair{2, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
        EXPECT_TRUE(board->_hintCandies.contains(candy(at.first, at.second)));
    }
}

}  // namespace
