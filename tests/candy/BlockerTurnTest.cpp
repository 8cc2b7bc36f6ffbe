// The blockers that change with the turns, stepped by the board's new-turn hook on real boards:
// the crown that opens and closes, the crystal that must be hit twice within two turns, and the
// lava that spreads only in a turn in which none of it broke.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/LavaCandySprite.h"
#include "support/BoardFixture.h"

namespace {

class BlockerTurnTest : public test_support::BoardFixture {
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
};

// Board 2: a closed crown at (0,0), a closed crystal at (0,1).
TEST_F(BlockerTurnTest, ClosedCrownIgnoresHitsUntilTheTurnOpensIt) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 2));
    CandySprite* crown = candy(0, 0);
    hit(0, 0);
    runSeconds(0.3f);
    EXPECT_EQ(candy(0, 0), crown);
    EXPECT_EQ(crown->getExtra(), 1);
    EXPECT_TRUE(crown->isStanding());

    board->onNewTurnStart();
    EXPECT_EQ(crown->getExtra(), 0);
    hit(0, 0);
    runSeconds(0.3f);
    EXPECT_EQ(candy(0, 0), nullptr);
}

TEST_F(BlockerTurnTest, CrystalBreaksOnASecondHitWithinTheNextTurn) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 2));
    CandySprite* crystal = candy(0, 1);
    hit(0, 1);
    EXPECT_EQ(crystal->getExtra(), 2);  // just opened
    board->onNewTurnStart();
    EXPECT_EQ(crystal->getExtra(), 1);  // still open in the next turn
    hit(0, 1);
    runSeconds(0.3f);
    EXPECT_EQ(candy(0, 1), nullptr);
}

TEST_F(BlockerTurnTest, CrystalLeftAloneForTwoTurnsClosesAgain) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 2));
    CandySprite* crystal = candy(0, 1);
    hit(0, 1);
    board->onNewTurnStart();
    board->onNewTurnStart();
    EXPECT_EQ(crystal->getExtra(), 0);
    hit(0, 1);  // opens it again instead of breaking it
    runSeconds(0.3f);
    EXPECT_EQ(candy(0, 1), crystal);
    EXPECT_EQ(crystal->getExtra(), 2);
}

// Board 8: lava at (0,0) and (0,2) among plain candies.
TEST_F(BlockerTurnTest, BrokenLavaHoldsBackTheSpreadForOneTurn) {
    ASSERT_TRUE(loadBoard("pieces/blockers.txt", 8));
    LavaCandySprite::_explodedCount = 0;
    hit(0, 0);
    EXPECT_EQ(LavaCandySprite::_explodedCount, 1);
    runSeconds(0.3f);
    board->onNewTurnStart();
    EXPECT_EQ(LavaCandySprite::_explodedCount, 0);
    int lava = 0;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) lava += candy(row, col) && candy(row, col)->getType() == CandyType::LAVA;
    }
    EXPECT_EQ(lava, 1);  // only the lava that was there

    board->onNewTurnStart();  // a turn without broken lava: it spreads to one neighbour
    lava = 0;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) lava += candy(row, col) && candy(row, col)->getType() == CandyType::LAVA;
    }
    EXPECT_EQ(lava, 2);
}

}  // namespace
