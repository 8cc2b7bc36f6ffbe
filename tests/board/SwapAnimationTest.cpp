// The swap and the refused swap as the player sees them: which pieces change squares on the
// grid, where their pictures travel, how long the board stays busy and when the caller is told.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;

class SwapAnimationTest : public test_support::BoardFixture {
protected:
    sugar::Vec2 cellPos(int row, int col) const {
        return board->getCellPos(static_cast<float>(row), static_cast<float>(col));
    }
};

void expectNear(const sugar::Vec2& actual, const sugar::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(SwapAnimationTest, PlainSwapExchangesBothPiecesAndClearsTheHint) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* a = candy(0, 0);
    CandySprite* b = candy(0, 1);
    board->_hintCandies.add(candy(7, 0));
    board->_isHintShown = true;
    int done = 0;
    int busyWhenDone = -1;
    board->playSwapAnimation(a, b, [&] {
        ++done;
        busyWhenDone = board->_busyCount;
    });
    // The grid changes at once; the pictures follow.
    EXPECT_EQ(candy(0, 1), a);
    EXPECT_EQ(candy(0, 0), b);
    EXPECT_EQ(a->getPos(), IntVec2(0, 1));
    EXPECT_EQ(b->getPos(), IntVec2(0, 0));
    EXPECT_EQ(board->_hintCandies.count, 0);
    EXPECT_FALSE(board->_isHintShown);
    EXPECT_EQ(board->_busyCount, 1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], 42);

    runSeconds(0.1f);
    EXPECT_EQ(done, 0);
    runSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(busyWhenDone, 1);  // the caller is told before the board opens again
    EXPECT_EQ(board->_busyCount, 0);
    expectNear(a->getPosition(), cellPos(0, 1));
    expectNear(b->getPosition(), cellPos(0, 0));
}

// Two special pieces merge where the effect expects them: only the moved piece travels, and a
// rainbow, or a plane against a line piece or a bomb, keeps its square on the grid.
TEST_F(SwapAnimationTest, SpecialPairsMoveOnlyTheMovedPiece) {
    struct Case {
        const char* why;
        IntVec2 a, b;
        bool exchanged;
    } cases[] = {
        {"line piece into a rainbow", {2, 6}, {2, 7}, false},
        {"line piece into a plane", {1, 3}, {1, 4}, false},
        {"bomb into a plane", {2, 0}, {2, 1}, false},
        {"plane into a bomb", {1, 6}, {1, 7}, true},
        {"rainbow into a rainbow", {5, 6}, {5, 7}, true},
        {"line piece into a line piece", {4, 3}, {4, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        board.reset();
        ASSERT_TRUE(loadBoard("match/combos.txt"));
        CandySprite* a = candy(c.a.x, c.a.y);
        CandySprite* b = candy(c.b.x, c.b.y);
        ASSERT_TRUE(a && b);
        int done = 0;
        board->playSwapAnimation(a, b, [&] { ++done; });
        EXPECT_EQ(candy(c.a.x, c.a.y), c.exchanged ? b : a);
        EXPECT_EQ(candy(c.b.x, c.b.y), c.exchanged ? a : b);
        runSeconds(0.2f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(board->_busyCount, 0);
        expectNear(a->getPosition(), cellPos(c.b.x, c.b.y));
        expectNear(b->getPosition(), cellPos(c.b.x, c.b.y));  // the partner does not move
    }
}

TEST_F(SwapAnimationTest, RefusedSwapGoesPartWayAndBack) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    struct Case {
        const char* why;
        IntVec2 a, b;
        float squashX, squashY;  // the partner's scale at the turning point, as a factor
    } cases[] = {
        {"along a row", {7, 0}, {7, 1}, 0.82f, 1.0f / 0.82f},
        {"along a column", {2, 1}, {3, 1}, 1.0f / 0.82f, 0.82f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        sounds.clear();
        CandySprite* a = candy(c.a.x, c.a.y);
        CandySprite* b = candy(c.b.x, c.b.y);
        const sugar::Vec2 startA = a->getPosition();
        const sugar::Vec2 startB = b->getPosition();
        const float scaleX = b->getScaleX();
        const float scaleY = b->getScaleY();
        board->_isHintShown = true;
        int done = 0;
        board->playNoSwapAnimation(a, b, [&] { ++done; });
        EXPECT_FALSE(board->_isHintShown);
        EXPECT_EQ(board->_busyCount, 1);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0], 43);
        // Nothing changes on the grid.
        EXPECT_EQ(candy(c.a.x, c.a.y), a);
        EXPECT_EQ(candy(c.b.x, c.b.y), b);

        runSeconds(0.15f);
        expectNear(a->getPosition(), startA + (startB - startA) * 0.3f);
        EXPECT_NEAR(b->getScaleX(), scaleX * c.squashX, 0.01f);
        EXPECT_NEAR(b->getScaleY(), scaleY * c.squashY, 0.01f);
        EXPECT_EQ(done, 0);

        runSeconds(0.17f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(board->_busyCount, 0);
        expectNear(a->getPosition(), startA);
        expectNear(b->getPosition(), startB);
        EXPECT_NEAR(b->getScaleX(), scaleX, 0.001f);
        EXPECT_NEAR(b->getScaleY(), scaleY, 0.001f);
    }
}

}  // namespace
