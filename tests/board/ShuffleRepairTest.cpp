// The initial colour repair: no line or square is left among randomly coloured pieces, colours the
// level file fixes are kept, a colour table that cannot avoid a match still ends, and the repair
// collects nothing for the targets.
//
// The "pairs" boards put a random cell before every fixed pair of a row ([? X X ? Y Y ? Z Z]), so
// the placement, which only looks left and up, often completes a line the repair must undo.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"
#include "pro/Math.h"

namespace {

using test_support::BoardFixture;

class ShuffleRepairTest : public BoardFixture {
protected:
    int matchingCells() const {
        int count = 0;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) count += board->canBeBroken(row, col);
        }
        return count;
    }
};

class ShuffleRepairSeedTest : public ShuffleRepairTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShuffleRepairSeedTest, NoMatchIsLeftAmongRandomPieces) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        pro::Math::seed(seed);
        ASSERT_TRUE(loadBoard(GetParam()));
        EXPECT_EQ(matchingCells(), 0) << "seed " << seed;
        // The fixed pairs keep their colours.
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 1; col < pro::kBoardCols; col += 3) {
                const int fixed = board->initCandyInfos[row][col].color;
                EXPECT_EQ(toInt(candy(row, col)->getColor()), fixed);
                EXPECT_EQ(toInt(candy(row, col + 1)->getColor()), fixed);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShuffleFiveOrThreeColours, ShuffleRepairSeedTest,
                         ::testing::Values("gravity/shuffle_repair_pairs.txt",
                                           "gravity/shuffle_repair_pairs_three.txt"));

// Three reds fixed in row 5: they stay a line of exactly three, nothing else matches.
TEST_F(ShuffleRepairTest, ColoursFixedByTheLevelStayEvenInALine) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        pro::Math::seed(seed);
        ASSERT_TRUE(loadBoard("gravity/shuffle_repair_fixed.txt"));
        for (int col = 2; col <= 4; ++col) {
            EXPECT_EQ(candy(5, col)->getColor(), CandyColor::RED);
            EXPECT_TRUE(board->canBeBroken(5, col));
        }
        EXPECT_EQ(matchingCells(), 3) << "seed " << seed;
    }
}

TEST_F(ShuffleRepairTest, ColourTableThatCannotAvoidAMatchStillEnds) {
    ASSERT_TRUE(loadBoard("gravity/shuffle_repair_one_colour.txt"));
    EXPECT_GT(matchingCells(), 0);  // left for the first cascade
}

TEST_F(ShuffleRepairTest, RepairCollectsNothingForTheTargets) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        pro::Math::seed(seed);
        ASSERT_TRUE(loadBoard("gravity/shuffle_repair_pairs.txt"));
        ASSERT_EQ(level.targets[0].code, 3);
        EXPECT_EQ(level.targets[0].remaining, 20) << "seed " << seed;
        EXPECT_EQ(level.score, 0);
    }
}

}  // namespace
