// Chains and their padlocks on real boards: a hit on a chained square does nothing, an opened
// padlock breaks its chain link by link at 0.05 s per step, a chain held by two padlocks waits for
// both, and chains of different groups are not joined.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/ChainedCandySprite.h"
#include "candy/kinds/PadlockCandySprite.h"
#include "support/BoardFixture.h"

namespace {

class CoverChainTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    ChainedCandySprite* chainAt(int row, int col) const {
        return dynamic_cast<ChainedCandySprite*>(board->getTopmostCandy(row, col));
    }
    void hit(int row, int col) {
        candy(row, col)->destroy(CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    }
};

// Board 0: a red padlock on (0,0) holds the chain over (0,0), (0,1) and (0,2).
TEST_F(CoverChainTest, PadlockIdSpreadsOverTheJoinedChain) {
    ASSERT_TRUE(loadBoard("pieces/chains.txt", 0));
    const int lockId = dynamic_cast<PadlockCandySprite*>(candy(0, 0))->getLockId();
    for (int col = 0; col < 3; ++col) {
        ASSERT_NE(chainAt(0, col), nullptr) << col;
        ASSERT_EQ(chainAt(0, col)->getLocks().count, 1) << col;
        EXPECT_EQ(chainAt(0, col)->getLocks()[0], lockId) << col;
    }
    EXPECT_EQ(chainAt(0, 0)->getFellows(), ChainedCandySprite::kRight);
    EXPECT_EQ(chainAt(0, 1)->getFellows(), ChainedCandySprite::kLeft | ChainedCandySprite::kRight);
    ASSERT_NE(chainAt(0, 1)->getLinkLeft(), nullptr);
    EXPECT_TRUE(chainAt(0, 1)->getLinkLeft()->isVisible());
    EXPECT_EQ(chainAt(0, 0)->getLinkLeft(), nullptr);
}

TEST_F(CoverChainTest, HitsOnAChainedSquareChangeNothing) {
    ASSERT_TRUE(loadBoard("pieces/chains.txt", 0));
    CandySprite* held = candy(0, 1);
    ChainedCandySprite* chain = chainAt(0, 1);
    held->destroyDelay(0.1f, CandyList::generateUid(), REASON_LINE, 600, false, CandyColor::NONE);
    hit(0, 1);
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 1), held);
    EXPECT_TRUE(held->isStanding());
    EXPECT_EQ(chainAt(0, 1), chain);
    EXPECT_EQ(cell(0, 1)->_explodeLock, 1);
}

TEST_F(CoverChainTest, OpenPadlockBreaksTheChainLinkByLink) {
    ASSERT_TRUE(loadBoard("pieces/chains.txt", 0));
    hit(0, 0);  // the padlock opens through the chain on its own square
    driver.step(2);
    EXPECT_EQ(chainAt(0, 0), nullptr);
    EXPECT_NE(chainAt(0, 1), nullptr);
    EXPECT_NE(chainAt(0, 2), nullptr);
    EXPECT_GT(host->inFlightCount, 0);  // the turn waits for the chain
    driver.step(3);                     // 0.083 s
    EXPECT_EQ(chainAt(0, 1), nullptr);
    EXPECT_NE(chainAt(0, 2), nullptr);
    driver.step(5);  // 0.167 s
    EXPECT_EQ(chainAt(0, 2), nullptr);
    EXPECT_EQ(host->inFlightCount, 0);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(cell(0, col)->_explodeLock, 0) << col;
        EXPECT_EQ(cell(0, col)->_moveLock, 0) << col;
        EXPECT_EQ(cell(0, col)->_swapLock, 0) << col;
    }
    EXPECT_NE(candy(0, 1), nullptr);  // the candies under the chain stay
}

// Board 1: the chain on (0,1) lies between a red padlock (0,0) and a blue one (0,2).
TEST_F(CoverChainTest, ChainHeldByTwoPadlocksWaitsForBoth) {
    ASSERT_TRUE(loadBoard("pieces/chains.txt", 1));
    ASSERT_EQ(chainAt(0, 1)->getLocks().count, 2);
    EXPECT_EQ(chainAt(0, 0)->getLocks().count, 1);  // a padlock's id stops at the other padlock
    EXPECT_EQ(chainAt(0, 2)->getLocks().count, 1);

    hit(0, 0);
    runSeconds(0.5f);
    EXPECT_EQ(chainAt(0, 0), nullptr);
    ASSERT_NE(chainAt(0, 1), nullptr);
    EXPECT_EQ(chainAt(0, 1)->getLocks().count, 1);
    EXPECT_EQ(cell(0, 1)->_explodeLock, 1);

    hit(0, 2);
    runSeconds(0.5f);
    EXPECT_EQ(chainAt(0, 1), nullptr);
    EXPECT_EQ(chainAt(0, 2), nullptr);
    EXPECT_EQ(cell(0, 1)->_explodeLock, 0);
    EXPECT_EQ(host->inFlightCount, 0);
}

// A chain of group 1 laid under the group-0 chain at (0,1): neither is joined to the other.
TEST_F(CoverChainTest, ChainsOfDifferentGroupsAreNotJoined) {
    ASSERT_TRUE(loadBoard("pieces/chains.txt", 0));
    CandySprite* laid = host->addNewTopCandy(1, 1, CandyKind{CandyType::CHAINED, CandyColor::NONE, 1, 1}, board.get());
    auto* other = dynamic_cast<ChainedCandySprite*>(laid);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getFellows(), 0);
    EXPECT_EQ(other->getLinkUp(), nullptr);
    chainAt(0, 1)->onEnterBoard(board.get());
    EXPECT_EQ(chainAt(0, 1)->getFellows(), ChainedCandySprite::kLeft | ChainedCandySprite::kRight);

    const int freshId = 100000;
    chainAt(0, 1)->registerLock(freshId);
    EXPECT_TRUE(chainAt(0, 2)->getLocks().contains(freshId));
    EXPECT_FALSE(other->getLocks().contains(freshId));
}

}  // namespace
