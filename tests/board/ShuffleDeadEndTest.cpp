// Reshuffling a board without a possible move, and the dead end that fails the level instead.
//
// Board 0: six plain candies of six colours among three stones (a move can never exist).
// Board 1: one plain candy among stones. Board 2: plain candies, every one under a tied cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class ShuffleDeadEndTest : public BoardFixture {
protected:
    // Colour of the plain candy on every cell that holds one.
    std::map<std::pair<int, int>, CandyColor> plainLayout() const {
        std::map<std::pair<int, int>, CandyColor> layout;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const CandySprite* piece = candy(row, col);
                if (piece && piece->getType() == CandyType::COLOR) layout[{row, col}] = piece->getColor();
            }
        }
        return layout;
    }

    // One reshuffle as the layer asks for it, run to its end; whether onDone came.
    bool reshuffle() {
        bool done = false;
        board->shakeCandies(false, [&done] { done = true; });
        runSeconds(2.1f);
        return done;
    }
};

TEST_F(ShuffleDeadEndTest, ReshuffleMovesThePlainCandiesAndHoldsTheBoardUntilItEnds) {
    ASSERT_TRUE(loadBoard("gravity/shuffle_dead_end.txt", 0));
    ASSERT_FALSE(board->checkAndGetHints());
    const auto before = plainLayout();
    const CandySprite* stone = candy(1, 1);

    bool done = false;
    board->shakeCandies(false, [&done] { done = true; });
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 37), 1);
    EXPECT_EQ(board->_busyCount, 1);
    runSeconds(1.5f);
    EXPECT_EQ(board->_busyCount, 1);  // still coming back
    EXPECT_FALSE(done);
    runSeconds(0.6f);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(level.isEnded);

    const auto after = plainLayout();
    EXPECT_NE(after, before);
    // The same cells and the same colours, only in other places; the stones never move.
    std::vector<CandyColor> colorsBefore;
    std::vector<CandyColor> colorsAfter;
    for (const auto& [at, color] : before) {
        EXPECT_TRUE(after.count(at));
        colorsBefore.push_back(color);
    }
    for (const auto& [at, color] : after) colorsAfter.push_back(color);
    std::sort(colorsBefore.begin(), colorsBefore.end());
    std::sort(colorsAfter.begin(), colorsAfter.end());
    EXPECT_EQ(colorsAfter, colorsBefore);
    EXPECT_EQ(candy(1, 1), stone);
    for (const auto& [at, color] : after) {
        const CandySprite* piece = candy(at.first, at.second);
        const sugar::Vec2 pos = board->getCellPos(static_cast<float>(at.first), static_cast<float>(at.second));
        EXPECT_NEAR(piece->getPosition().x, pos.x, 0.01f);
        EXPECT_NEAR(piece->getPosition().y, pos.y, 0.01f);
        EXPECT_NEAR(piece->getScale(), host->getCandyScale(), 1e-4f);
        EXPECT_EQ(piece->getRow(), at.first);
        EXPECT_EQ(piece->getCol(), at.second);
    }
}

TEST_F(ShuffleDeadEndTest, TenFruitlessReshufflesInARowFailTheLevel) {
    ASSERT_TRUE(loadBoard("gravity/shuffle_dead_end.txt", 0));
    for (int i = 0; i < Board::kMaxShufflesWithoutMove; ++i) {
        ASSERT_FALSE(board->checkAndGetHints());
        EXPECT_TRUE(reshuffle());
        EXPECT_FALSE(level.isEnded) << "after reshuffle " << i + 1;
    }
    ASSERT_FALSE(board->checkAndGetHints());
    bool done = false;
    board->shakeCandies(false, [&done] { done = true; });
    EXPECT_TRUE(done);  // at once, without a reshuffle
    EXPECT_TRUE(level.isEnded);
    EXPECT_EQ(board->_busyCount, 0);
}

TEST_F(ShuffleDeadEndTest, AMoveFoundEndsTheRunOfFruitlessReshuffles) {
    ASSERT_TRUE(loadBoard("gravity/hint_choice.txt", 0));
    board->_shufflesWithoutMove = Board::kMaxShufflesWithoutMove;
    ASSERT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(board->_shufflesWithoutMove, 0);
}

class ShuffleNothingToShuffleTest : public ShuffleDeadEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShuffleNothingToShuffleTest, BoardWithoutTwoFreeCandiesFailsAtOnce) {
    ASSERT_TRUE(loadBoard("gravity/shuffle_dead_end.txt", GetParam()));
    ASSERT_FALSE(board->checkAndGetHints());
    const auto before = plainLayout();
    bool done = false;
    board->shakeCandies(false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(level.isEnded);
    EXPECT_EQ(board->_busyCount, 0);
    runSeconds(2.1f);
    EXPECT_EQ(plainLayout(), before);
}

TEST_P(ShuffleNothingToShuffleTest, NoDeadEndWhileABoosterIsBeingApplied) {
    ASSERT_TRUE(loadBoard("gravity/shuffle_dead_end.txt", GetParam()));
    host->boosterActive = true;
    bool done = false;
    board->shakeCandies(false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(level.isEnded);
    EXPECT_EQ(board->_busyCount, 0);
}

INSTANTIATE_TEST_SUITE_P(ShuffleOneCandyOrAllCovered, ShuffleNothingToShuffleTest, ::testing::Values(1, 2));

}  // namespace
