// Ice and ropes on real boards: the locks the starting covers hold (counted once), a frozen cover
// losing one layer and one unit of each lock per hit, a tied candy that still matches but cannot
// be swapped, a cover carried by a conveyor taking its locks along, and the particles of a
// breaking cover going back to their pool even when the board goes first.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;

class CoverLocksTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    struct Locks {
        int explode;
        int move;
        int swap;
    };
    Locks locksAt(int row, int col) const {
        const Cell* c = cell(row, col);
        return {c->_explodeLock, c->_moveLock, c->_swapLock};
    }
    void expectLocks(int row, int col, Locks expected) const {
        const Locks got = locksAt(row, col);
        EXPECT_EQ(got.explode, expected.explode) << "explode lock at " << row << "," << col;
        EXPECT_EQ(got.move, expected.move) << "move lock at " << row << "," << col;
        EXPECT_EQ(got.swap, expected.swap) << "swap lock at " << row << "," << col;
    }
};

// Every cover adds its layers to the locks it holds, once, however the board brings it in.
TEST_F(CoverLocksTest, StartingCoversLockTheirSquareOnce) {
    ASSERT_TRUE(loadBoard("pieces/covers.txt", 0));
    expectLocks(0, 0, {2, 2, 2});  // ice of two layers
    expectLocks(0, 1, {0, 3, 3});  // ropes of three layers: the candy still matches
    expectLocks(0, 2, {1, 1, 1});  // a chain
    expectLocks(0, 3, {2, 3, 3});  // ice, ropes and a chain on one square
    expectLocks(1, 1, {0, 0, 0});
}

TEST_F(CoverLocksTest, FrozenCoverLosesALayerAndALockPerHit) {
    ASSERT_TRUE(loadBoard("pieces/covers.txt", 0));
    CandySprite* iced = candy(1, 0);
    CandySprite* ice = board->getTopmostCandy(1, 0);
    ASSERT_EQ(ice->getType(), CandyType::FROZEN);
    ASSERT_EQ(ice->getExtra(), 3);

    // A delayed hit on the candy goes to the ice; the candy only uses up its pending hit.
    iced->destroyDelay(0.1f, CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    EXPECT_EQ(iced->getPendingHits(), 1);
    runSeconds(0.2f);
    EXPECT_EQ(ice->getExtra(), 2);
    EXPECT_EQ(ice->getImageName(), "images/plist/img_candy/ice_2.png");
    EXPECT_EQ(iced->getPendingHits(), 0);
    EXPECT_TRUE(iced->isStanding());
    EXPECT_FALSE(iced->isDestroyed());
    expectLocks(1, 0, {2, 2, 2});
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 9), sounds.end());

    iced->destroy(CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    EXPECT_EQ(ice->getExtra(), 1);
    expectLocks(1, 0, {1, 1, 1});
    iced->destroy(CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    EXPECT_EQ(board->getTopmostCandy(1, 0), nullptr);
    expectLocks(1, 0, {0, 0, 0});
    EXPECT_EQ(candy(1, 0), iced);  // three hits freed the candy, none touched it
    EXPECT_FALSE(iced->isDestroyed());
}

// The particles of a breaking cover play for 1 s. A board that goes before (the level is left)
// takes them off the screen with its layers; they still go back to their pool, not astray.
TEST_F(CoverLocksTest, ParticlesOfABreakingCoverGoBackToTheirPoolWithTheBoard) {
    ASSERT_TRUE(loadBoard("pieces/covers.txt", 0));
    SpawnManager* pool = SpawnManager::getInstance();
    candy(1, 0)->destroy(CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
    const int pooled = pool->getPooledEffectCount(EFFECT_PIECE_DIE);  // one is out, playing
    runSeconds(0.2f);
    board.reset();
    host.reset();
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PIECE_DIE), pooled + 1);
}

// Row 0: green, tied green, green. Row 1: green, frozen green, green.
TEST_F(CoverLocksTest, TiedCandyMatchesButCannotMoveFrozenOneNeither) {
    ASSERT_TRUE(loadBoard("pieces/covers.txt", 1));
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 0), nullptr, false, nullptr), 3);
    EXPECT_EQ(board->canBeBroken(IntVec2(1, 0), nullptr, false, nullptr), 0);
    EXPECT_FALSE(board->canBeBroken(1, 1));

    CandySprite* partner = nullptr;
    EXPECT_EQ(board->canSwapCandies(IntVec2(0, 1), pro::DIR_DOWN, &partner, false, false, nullptr), -1);
    EXPECT_EQ(board->canSwapCandies(IntVec2(1, 1), pro::DIR_DOWN, &partner, false, false, nullptr), -1);
    EXPECT_EQ(board->canSwapCandies(IntVec2(2, 1), pro::DIR_UP, &partner, false, false, nullptr), -1);

    // The match takes the ropes off the tied candy instead of the candy itself.
    CandySprite* tied = candy(0, 1);
    ASSERT_TRUE(board->explodeCandies());
    runSeconds(0.5f);
    EXPECT_EQ(candy(0, 0), nullptr);
    EXPECT_EQ(candy(0, 2), nullptr);
    EXPECT_EQ(candy(0, 1), tied);
    EXPECT_EQ(board->getTopmostCandy(0, 1), nullptr);
    expectLocks(0, 1, {0, 0, 0});
    EXPECT_EQ(board->getTopmostCandy(1, 1)->getType(), CandyType::FROZEN);
}

// A two-square belt in row 0 carries the ice from (0,0) to (0,1); the locks go with it.
TEST_F(CoverLocksTest, CoverCarriedByAConveyorTakesItsLocksAlong) {
    ASSERT_TRUE(loadBoard("pieces/covers.txt", 2));
    CandySprite* ice = board->getTopmostCandy(0, 0);
    ASSERT_NE(ice, nullptr);
    expectLocks(0, 0, {2, 2, 2});
    // Every layer rides the belt: the candies and the ice, which gives up its locks on the square
    // it leaves and takes them on the square it reaches.
    board->onBeforeNewTurn();
    runSeconds(1.0f);
    EXPECT_EQ(board->getTopmostCandy(0, 1), ice);
    EXPECT_EQ(board->getTopmostCandy(0, 0), nullptr);
    expectLocks(0, 1, {2, 2, 2});
    expectLocks(0, 0, {0, 0, 0});
}

}  // namespace
