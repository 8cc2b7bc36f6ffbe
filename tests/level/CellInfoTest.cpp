// Decoding the packed words of a level file: the cell word ("map") and the two initial-piece
// words ("layout", "layout2"). Every bit field lands in its own field and nowhere else.
#include <gtest/gtest.h>

#include "level/CellInfo.h"
#include "level/InitCandyInfo.h"

// Builds level words from shifted values, passes them to CellInfo::init or InitCandyInfo::init and
// checks the fields that come out. The full words are composed unsigned and then cast to int,
// since a value in the top bits makes that int negative while its fields must still read as plain
// positive numbers. InitCandyInfo keeps raw codes such as bottomCode, and its getters translate
// them into kinds with a type and an extra.
TEST(CellInfoTest, DefaultsAndTheZeroWord) {
    const CellInfo fresh;
    EXPECT_EQ(fresh.row, -1);
    EXPECT_EQ(fresh.column, -1);
    EXPECT_EQ(fresh.gravity, pro::DIR_UP);
    EXPECT_EQ(fresh.nextConveyerPos, pro::IntVec2::MINUS_ONE);

    CellInfo cell;
    cell.init(3, 4, 0);
    EXPECT_EQ(cell.row, 3);
    EXPECT_EQ(cell.column, 4);
    EXPECT_FALSE(cell.enabled);
    EXPECT_EQ(cell.gravity, pro::DIR_UP) << "a gravity of 0 is read as up";
    EXPECT_EQ(cell.conveyor, 0);
}

TEST(CellInfoTest, EveryFieldHasItsOwnBits) {
    // enabled, pass-through, hidden marker, exit, expand 4, warp in 63, warp out 42, gravity 8,
    // ground 6, conveyor 12: all bits of the word are used.
    const uint32_t word =
        0x1u | 0x2u | 0x4u | 0x8u | (4u << 4) | (63u << 8) | (42u << 14) | (8u << 20) | (6u << 24) | (12u << 28);
    CellInfo cell;
    cell.init(9, 8, static_cast<int>(word));
    EXPECT_TRUE(cell.enabled);
    EXPECT_TRUE(cell.passThrough);
    EXPECT_TRUE(cell.hideExitMarker);
    EXPECT_TRUE(cell.exit);
    EXPECT_EQ(cell.expand, 4);
    EXPECT_EQ(cell.warpIn, 63);
    EXPECT_EQ(cell.warpOut, 42);
    EXPECT_EQ(cell.gravity, 8) << "pieces come from the right";
    EXPECT_EQ(cell.groundShape, 6);
    EXPECT_EQ(cell.conveyor, 12);

    CellInfo single;
    // Bit 14 is the lowest bit of warpOut, right above bits 8 to 13 of warpIn, so a shift or mask
    // that is wrong by one bit shows here.
    single.init(0, 0, 1 << 14);
    EXPECT_EQ(single.warpIn, 0) << "warp out does not leak into warp in";
    EXPECT_EQ(single.warpOut, 1);
}

TEST(InitCandyInfoTest, LayoutAndLayout2WordsDecodeByField) {
    // piece 16 (crown), colour 5, bottom 6, frozen 3, tied 2, chained, reserved bits set, extra 200.
    const uint32_t layout =
        16u | (5u << 8) | (6u << 12) | (3u << 16) | (2u << 18) | (1u << 20) | (7u << 21) | (200u << 24);
    // Bits 16 to 23 are filled but belong to neither field checked below: group must stay 9 and
    // reserved 77.
    const uint32_t layout2 = 9u | (77u << 8) | (0xFFu << 16);
    InitCandyInfo info;
    info.init(static_cast<int>(layout), static_cast<int>(layout2));
    EXPECT_EQ(info.pieceCode, 16);
    EXPECT_EQ(info.getCandyType(), CandyType::CROWN);
    EXPECT_EQ(info.color, 5);
    EXPECT_EQ(info.bottomCode, 6);
    EXPECT_EQ(info.frozenLayers, 3);
    EXPECT_EQ(info.tiedLayers, 2);
    EXPECT_EQ(info.chained, 1);
    // 200 needs bit 31, so the int passed in is negative; an extraction that kept the sign would
    // give 200 - 256 = -56.
    EXPECT_EQ(info.extra, 200);
    EXPECT_EQ(info.group, 9);
    EXPECT_EQ(info.reserved, 77);

    const CandyKind bottom = info.getBottomKind();
    EXPECT_EQ(bottom.type, CandyType::ICE_COOKIE);
    EXPECT_EQ(bottom.extra, 2);
    CandyKind covers[3];
    ASSERT_EQ(info.getCoverKinds(covers), 3);
    EXPECT_EQ(covers[0].type, CandyType::FROZEN) << "stacked frozen, tied, chained";
    EXPECT_EQ(covers[0].extra, 3);
    EXPECT_EQ(covers[1].type, CandyType::TIED);
    EXPECT_EQ(covers[1].extra, 2);
    EXPECT_EQ(covers[2].type, CandyType::CHAINED);
    EXPECT_EQ(covers[2].extra, 1);
}

TEST(InitCandyInfoTest, BottomCodes) {
    struct Case {
        int code;
        CandyType type;
        int extra;
    };
    // The extra is the position within the run of codes: jelly 2 gives 1 and 4 gives 3, ice cookie
    // 5 gives 1 and 7 gives 3.
    const Case cases[] = {{0, CandyType::NONE, 0},  {1, CandyType::TILE, 0},       {2, CandyType::JELLY, 1},
                          {4, CandyType::JELLY, 3}, {5, CandyType::ICE_COOKIE, 1}, {7, CandyType::ICE_COOKIE, 3},
                          {8, CandyType::NONE, 0},  {15, CandyType::NONE, 0}};
    for (const Case& c : cases) {
        InitCandyInfo info;
        // Piece code 255 is no piece. Even code 15 << 12 = 0xF000 ends below bit 16, where the
        // cover fields begin, so no cover may appear.
        info.init(255 | (c.code << 12), 0);
        EXPECT_EQ(info.getBottomKind().type, c.type) << c.code;
        EXPECT_EQ(info.getBottomKind().extra, c.extra) << c.code;
        EXPECT_EQ(info.getCandyType(), CandyType::NONE);
        CandyKind covers[3];
        EXPECT_EQ(info.getCoverKinds(covers), 0);
    }
}
