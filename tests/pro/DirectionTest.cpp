// Grid positions and direction bits: the neighbour walk order and the steps of each direction
// are shared by the whole board engine.
#include <gtest/gtest.h>

#include "pro/Direction.h"
#include "pro/IntVec2.h"

// Pins down the grid's limits and the numbering of the directions. The first component is the row,
// 0 to 9, and the second the column, 0 to 8, so a step down is {1, 0} and a step right {0, 1}. The
// second test ties each direction's bit, its place in the walk order, its step and its opposite
// together.
TEST(IntVec2Test, ConstantsAndGridBounds) {
    EXPECT_EQ(pro::IntVec2::ZERO, (pro::IntVec2{0, 0}));
    EXPECT_EQ(pro::IntVec2::ONE, (pro::IntVec2{1, 1}));
    EXPECT_EQ(pro::IntVec2::MINUS_ONE, (pro::IntVec2{-1, -1}));
    EXPECT_NE((pro::IntVec2{1, 2}), (pro::IntVec2{2, 1}));

    EXPECT_TRUE((pro::IntVec2{0, 0}).isOnGrid());
    EXPECT_TRUE((pro::IntVec2{9, 8}).isOnGrid());
    EXPECT_FALSE((pro::IntVec2{10, 0}).isOnGrid());
    EXPECT_FALSE((pro::IntVec2{0, 9}).isOnGrid());
    EXPECT_FALSE(pro::IntVec2::MINUS_ONE.isOnGrid());
}

TEST(DirectionTest, StepsFollowRowDownColumnRight) {
    struct Case {
        int direction;
        pro::IntVec2 step;
    };
    // The order matters: entry i must be the direction with the value 1 << i.
    const Case cases[] = {
        {pro::DIR8_UP, {-1, 0}},        {pro::DIR8_LEFT, {0, -1}},     {pro::DIR8_DOWN, {1, 0}},
        {pro::DIR8_RIGHT, {0, 1}},      {pro::DIR8_UP_LEFT, {-1, -1}}, {pro::DIR8_DOWN_LEFT, {1, -1}},
        {pro::DIR8_DOWN_RIGHT, {1, 1}}, {pro::DIR8_UP_RIGHT, {-1, 1}},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pro::kDirections8[i], cases[i].direction) << "walk order, bit " << i;
        EXPECT_EQ(pro::kDirections8[i], 1 << i);
        EXPECT_EQ(pro::getDirectionOffset(cases[i].direction), cases[i].step) << cases[i].direction;
        const int opposite = pro::getOppositeDirection(cases[i].direction);
        EXPECT_EQ(pro::getDirectionOffset(opposite), pro::IntVec2::ZERO - cases[i].step);
    }
    // No bit, several bits (3, 5, 15, -1) and the first bit past the eight (256): only a single
    // direction bit counts.
    for (int notADirection : {0, 3, 5, 15, 256, -1}) {
        EXPECT_EQ(pro::getDirectionOffset(notADirection), pro::IntVec2::ZERO) << notADirection;
        EXPECT_FALSE(pro::isDirection8(notADirection)) << notADirection;
        EXPECT_EQ(pro::getOppositeDirection(notADirection), pro::DIR_NONE);
    }
    // Sums of single bits: up 1 + down 4 = 5, left 2 + right 8 = 10.
    EXPECT_EQ(pro::TDIR_VERTICAL, 5);
    EXPECT_EQ(pro::TDIR_HORIZONTAL, 10);
    EXPECT_EQ(pro::TDIR_ALL, 15);
}
