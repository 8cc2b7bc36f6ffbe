// The hint: the best move on the board and the pulse that shows it.
//
// The 6 x 6 board has no green except row 4 (columns 0, 1, 3, 4) and (3,2): swapping (3,2) down
// makes five in a row. Board 1 adds a rainbow at (0,5), beside plain candies.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class HintChoiceTest : public BoardFixture {
protected:
    bool hinted(int row, int col) const { return board->_hintCandies.contains(candy(row, col)); }
};

TEST_F(HintChoiceTest, FiveInARowShowsTheMovingPieceAndTheFourItJoins) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->_hintCandies.count, 5);
    EXPECT_EQ(board->_hintCandies[0], candy(3, 2));  // the piece to move comes first
    for (int col : {0, 1, 3, 4}) EXPECT_TRUE(hinted(4, col)) << "column " << col;
}

// hint_square.txt, 3 x 3:  R R B / R G Y / B R P. The best move brings the red of (2,1) up into
// a 2 x 2 square whose diagonal piece (0,0) lies up-left of the square it lands on. The hint shows
// the moving piece and the three reds it joins, the diagonal one included.
TEST_F(HintChoiceTest, SquareWithItsDiagonalUpLeftShowsAllItsPieces) {
    ASSERT_TRUE(loadBoard("gravity/hint_square.txt", 0));
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->_hintCandies.count, 4);
    EXPECT_EQ(board->_hintCandies[0], candy(2, 1));  // the piece to move comes first
    EXPECT_TRUE(hinted(1, 0));
    EXPECT_TRUE(hinted(0, 1));
    EXPECT_TRUE(hinted(0, 0));
}

TEST_F(HintChoiceTest, CombinationBeatsAFiveInARow) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 1));
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->_hintCandies.count, 2);
    EXPECT_TRUE(hinted(0, 5));
    EXPECT_TRUE(hinted(0, 4) || hinted(1, 5));
}

TEST_F(HintChoiceTest, NoHintIsLookedForWhilePiecesMove) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    ASSERT_TRUE(board->checkAndGetHints());
    candy(5, 5)->setState(STATE_MOVING);
    board->_hintCandies.clear();
    EXPECT_TRUE(board->checkAndGetHints());  // "maybe": ask again when the board is quiet
    EXPECT_TRUE(board->_hintCandies.isEmpty());
    candy(5, 5)->setState(STATE_IDLE);
}

TEST_F(HintChoiceTest, PulseDoesNotRestartWhileShowingAndEndsAtTheStartScale) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    ASSERT_TRUE(board->checkAndGetHints());
    CandySprite* piece = board->_hintCandies[0];
    const float scale = piece->getScale();

    board->showHints();
    EXPECT_TRUE(board->_isHintShown);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 1u);
    board->showHints();
    EXPECT_EQ(piece->getNumberOfRunningActions(), 1u);

    runSeconds(1.25f);
    EXPECT_FALSE(board->_isHintShown);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(piece->getScale(), scale, 1e-3f);
    board->showHints();
    EXPECT_TRUE(board->_isHintShown);
}

TEST_F(HintChoiceTest, DoubleTapQueuesAOnePieceGroupAndClearsTheHint) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    ASSERT_TRUE(board->checkAndGetHints());
    board->showHints();
    bool done = false;
    board->registerSingleSelection(candy(2, 2), [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(board->_hintCandies.isEmpty());
    EXPECT_FALSE(board->_isHintShown);
    ASSERT_EQ(board->_pendingLists.count, 1);
    const CandyList* group = board->_pendingLists[0];
    EXPECT_TRUE(group->keepFirst);
    EXPECT_EQ(group->direction, 0);
    ASSERT_EQ(group->candies.count, 1);
    EXPECT_EQ(group->candies[0], candy(2, 2));
    delete board->_pendingLists[0];
    board->_pendingLists.clear();
}

// The hint is asked on every frame of a still board: asking changes nothing on the board (its
// change count stands, so nothing else looks at the board again), and the answer given again
// is the same list, also after the list was cleared in between.
TEST_F(HintChoiceTest, AskingAgainOnAStillBoardGivesTheSameHintAndChangesNothing) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    const uint64_t before = board->getChangeCount();
    ASSERT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(board->getChangeCount(), before);
    const std::vector<CandySprite*> first(board->_hintCandies.begin(), board->_hintCandies.end());
    ASSERT_EQ(first.size(), 5u);
    for (int round = 0; round < 2; ++round) {
        board->clearHints(round == 0);
        ASSERT_TRUE(board->checkAndGetHints());
        EXPECT_EQ(std::vector<CandySprite*>(board->_hintCandies.begin(), board->_hintCandies.end()), first)
            << "round " << round;
    }
    EXPECT_EQ(board->getChangeCount(), before);
}

// A remembered hint must not outlive a change of the board: after each change the hint is the
// one a board that never asked before gives for the same position.
TEST_F(HintChoiceTest, HintFollowsEveryChangeOfTheBoard) {
    struct Change {
        const char* what;
        void (*apply)(Board& board);
        bool otherHint;  // the five can no longer be made: another move is shown
    };
    const Change changes[] = {
        {"a cover forbids swapping (3,2)", [](Board& b) { b.getCell(3, 2)->_swapLock = 1; b.noteCellChange(b.getCell(3, 2)); }, true},
        {"(3,2) and (0,0) change places", [](Board& b) { b.swapCandiesInternal(b.getCandy(3, 2), b.getCandy(0, 0)); },
         true},
        {"a piece of the row is on its way and back",
         [](Board& b) {
             b.getCandy(4, 0)->setState(STATE_MOVING);
             b.getCandy(4, 0)->setState(STATE_IDLE);
         },
         false},
    };
    auto hintOf = [](const Board& b) {
        std::vector<std::pair<int, int>> squares;
        for (const CandySprite* piece : b._hintCandies) squares.emplace_back(piece->getRow(), piece->getCol());
        return squares;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
        ASSERT_TRUE(board->checkAndGetHints());  // the answer now remembered
        const auto original = hintOf(*board);
        change.apply(*board);
        const bool found = board->checkAndGetHints();
        const auto asked = hintOf(*board);

        ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
        change.apply(*board);
        EXPECT_EQ(board->checkAndGetHints(), found);
        EXPECT_EQ(hintOf(*board), asked);
        if (change.otherHint) {
            EXPECT_NE(asked, original);
        } else {
            EXPECT_EQ(asked, original);
        }
    }
}

}  // namespace
