// Conveyor belts before a new turn: a belt of three squares in row 1 carries its middle pieces,
// floors and covers one square to the right at once, the last one round to the head.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class ConveyorBeltTest : public BoardFixture {
protected:
    void expectAtCell(const CandySprite* piece, int row, int col) {
        ASSERT_NE(piece, nullptr);
        const sugar::Vec2 at = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
        EXPECT_NEAR(piece->getPosition().x, at.x, 0.01f);
        EXPECT_NEAR(piece->getPosition().y, at.y, 0.01f);
    }
};

// Row 1: A on a tile, B under a tied cover, C.
TEST_F(ConveyorBeltTest, BeltOfThreeShiftsEveryLayerAtOnce) {
    ASSERT_TRUE(loadBoard("gravity/conveyor_belt.txt", 0));
    CandySprite* a = candy(1, 0);
    CandySprite* b = candy(1, 1);
    CandySprite* c = candy(1, 2);
    CandySprite* tile = board->getBottomCandy(1, 0);
    CandySprite* cover = board->getTopmostCandy(1, 1);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(cover, nullptr);

    board->onBeforeNewTurn();
    // Everything is off the belt before anything lands, and the board waits for the ride.
    for (int col = 0; col < 3; ++col) EXPECT_EQ(candy(1, col), nullptr);
    EXPECT_EQ(board->getBottomCandy(1, 0), nullptr);
    EXPECT_EQ(board->getTopmostCandy(1, 1), nullptr);
    EXPECT_EQ(board->_busyCount, 5);  // three candies, the tile and the cover

    runSeconds(0.5f);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(candy(1, 1), a);
    EXPECT_EQ(candy(1, 2), b);
    EXPECT_EQ(candy(1, 0), c);  // off the end and in again at the head
    EXPECT_EQ(board->getBottomCandy(1, 1), tile);
    EXPECT_EQ(board->getTopmostCandy(1, 2), cover);
    EXPECT_EQ(a->getRow(), 1);
    EXPECT_EQ(a->getCol(), 1);
    expectAtCell(a, 1, 1);
    expectAtCell(c, 1, 0);
    EXPECT_TRUE(board->checkQuiet());
}

// The same belt with a stone on its middle square: the stone does not ride, so no middle piece
// may run into it; the floor still moves.
TEST_F(ConveyorBeltTest, StoneKeepsTheMiddleLayerOfItsBeltStill) {
    ASSERT_TRUE(loadBoard("gravity/conveyor_belt.txt", 1));
    CandySprite* a = candy(1, 0);
    CandySprite* stone = candy(1, 1);
    CandySprite* c = candy(1, 2);
    CandySprite* tile = board->getBottomCandy(1, 0);
    ASSERT_EQ(stone->getType(), CandyType::STONE);

    board->onBeforeNewTurn();
    runSeconds(0.5f);
    EXPECT_EQ(candy(1, 0), a);
    EXPECT_EQ(candy(1, 1), stone);
    EXPECT_EQ(candy(1, 2), c);
    EXPECT_EQ(board->getBottomCandy(1, 1), tile);
    EXPECT_EQ(board->_busyCount, 0);
}

}  // namespace
