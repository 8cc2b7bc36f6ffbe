// BoardInfo construction from decoded words: conveyor belts linked into loops (a belt's end
// feeds its head), lone or unknown belt squares cleared, the bounding box of enabled squares,
// and deep copies of the loops.
#include <gtest/gtest.h>

#include <vector>

#include "level/BoardInfo.h"

namespace {

using pro::IntVec2;
using Words = uint32_t[pro::kBoardRows][pro::kBoardCols];

struct Words3 {
    Words map = {};
    Words layout = {};
    Words layout2 = {};
    Words3() {
        for (auto& row : map)
            for (uint32_t& w : row) w = 1;
    }
};

uint32_t belt(int type) { return (static_cast<uint32_t>(type) << 28) | 1u; }

std::vector<IntVec2> loopSquares(const ConveyerLoop& loop) { return {loop.begin(), loop.end()}; }

}  // namespace

TEST(BoardInfoConveyorTest, NextAndPreviousSquareOfEveryType) {
    const IntVec2 p{5, 4};
    struct Case {
        int type;
        IntVec2 next;
        IntVec2 prev;
    };
    const Case cases[] = {
        {1, {5, 5}, {5, 3}}, {2, {5, 3}, {5, 5}},  {3, {6, 4}, {4, 4}},  {4, {4, 4}, {6, 4}},
        {5, {5, 3}, {6, 4}}, {6, {4, 4}, {5, 3}},  {7, {5, 5}, {4, 4}},  {8, {6, 4}, {5, 5}},
        {9, {6, 4}, {5, 3}}, {10, {5, 3}, {4, 4}}, {11, {4, 4}, {5, 5}}, {12, {5, 5}, {6, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardInfo::getNextConveyerPos(p, static_cast<ConveyerType>(c.type)), c.next) << c.type;
        EXPECT_EQ(BoardInfo::getPrevConveyerPos(p, static_cast<ConveyerType>(c.type)), c.prev) << c.type;
    }
    // Types outside 1-12 (0, and 13-15 while the board is built) lead nowhere, both ways.
    for (int type : {0, 13, 14, 15, -1}) {
        EXPECT_EQ(BoardInfo::getNextConveyerPos(p, static_cast<ConveyerType>(type)), IntVec2::MINUS_ONE) << type;
        EXPECT_EQ(BoardInfo::getPrevConveyerPos(p, static_cast<ConveyerType>(type)), IntVec2::MINUS_ONE) << type;
    }
    CellInfo disabled;
    disabled.init(5, 4, static_cast<int>(belt(1) & ~1u));
    EXPECT_EQ(BoardInfo::getNextConveyerPos(disabled), IntVec2::MINUS_ONE);
    EXPECT_EQ(BoardInfo::getPrevConveyerPos(disabled), IntVec2::MINUS_ONE);
}

TEST(BoardInfoConveyorTest, TwoSquaresSideBySideFormOneLoop) {
    Words3 w;
    w.map[3][2] = belt(1);
    w.map[3][3] = belt(1);
    BoardInfo board;
    ASSERT_TRUE(board.initWithWords(0, 0, w.map, w.layout, w.layout2));
    EXPECT_EQ(board.cellInfos[3][2].nextConveyerPos, (IntVec2{3, 3}));
    EXPECT_EQ(board.cellInfos[3][3].nextConveyerPos, (IntVec2{3, 2})) << "the belt's end feeds its head";
    EXPECT_EQ(board.cellInfos[3][2].prevConveyerPos, (IntVec2{3, 3}));
    ASSERT_EQ(board.conveyerLists.count, 1);
    EXPECT_EQ(loopSquares(*board.conveyerLists[0]), (std::vector<IntVec2>{{3, 2}, {3, 3}}));
}

TEST(BoardInfoConveyorTest, ClosedRingAndLongBeltInRowMajorOrder) {
    Words3 w;
    // A clockwise ring over (4,3) (4,4) (5,4) (5,3), and a belt along row 8.
    w.map[4][3] = belt(12);
    w.map[4][4] = belt(9);
    w.map[5][4] = belt(10);
    w.map[5][3] = belt(11);
    for (int c = 0; c < 9; ++c) w.map[8][c] = belt(1);
    BoardInfo board;
    ASSERT_TRUE(board.initWithWords(0, 0, w.map, w.layout, w.layout2));
    ASSERT_EQ(board.conveyerLists.count, 2);
    EXPECT_EQ(loopSquares(*board.conveyerLists[0]), (std::vector<IntVec2>{{4, 3}, {4, 4}, {5, 4}, {5, 3}}));
    const ConveyerLoop& row = *board.conveyerLists[1];
    ASSERT_EQ(row.count, 9);
    EXPECT_EQ(row[0], (IntVec2{8, 0}));
    EXPECT_EQ(row[8], (IntVec2{8, 8}));
    EXPECT_EQ(board.cellInfos[8][8].nextConveyerPos, (IntVec2{8, 0}));
    EXPECT_EQ(board.cellInfos[8][0].prevConveyerPos, (IntVec2{8, 8}));
}

TEST(BoardInfoConveyorTest, LoneUnknownAndMismatchedBeltSquaresLoseTheirType) {
    Words3 w;
    w.map[0][0] = belt(3);        // lone: nothing before or after it
    w.map[2][2] = belt(13);       // no belt type, next to a belt square
    w.map[2][3] = belt(1);        // takes from (2,2), which is no belt: lone
    w.map[6][1] = belt(1);        // points right at ...
    w.map[6][2] = belt(2);        // ... a square pointing back left: neither takes the other's pieces
    w.map[9][0] = belt(1) & ~1u;  // disabled squares are ignored
    w.map[9][1] = belt(1);        // and so give this one no partner
    BoardInfo board;
    ASSERT_TRUE(board.initWithWords(0, 0, w.map, w.layout, w.layout2));
    for (IntVec2 p : {IntVec2{0, 0}, IntVec2{2, 2}, IntVec2{2, 3}, IntVec2{6, 1}, IntVec2{6, 2}, IntVec2{9, 1}}) {
        EXPECT_EQ(board.cellInfos[p.x][p.y].conveyor, 0) << p.x << "," << p.y;
        EXPECT_EQ(board.cellInfos[p.x][p.y].nextConveyerPos, IntVec2::MINUS_ONE);
    }
    EXPECT_EQ(board.cellInfos[9][0].conveyor, 1) << "a disabled square keeps its word";
    EXPECT_EQ(board.conveyerLists.count, 0);
}

TEST(BoardInfoConveyorTest, NextLinksThatNeverReturnStopTheLoopWalk) {
    BoardInfo board;
    Words3 w;
    w.map[1][1] = belt(1);
    w.map[1][2] = belt(1);
    w.map[1][3] = belt(1);
    ASSERT_TRUE(board.initWithWords(0, 0, w.map, w.layout, w.layout2));
    // Break the links by hand: (1,1) -> (1,2) -> (1,3) -> (1,2) circles without the start, and
    // a link off the grid ends the walk.
    board.cellInfos[1][3].nextConveyerPos = {1, 2};
    EXPECT_FALSE(board.buildConveyerLoops());
    ASSERT_EQ(board.conveyerLists.count, 1);
    EXPECT_EQ(loopSquares(*board.conveyerLists[0]), (std::vector<IntVec2>{{1, 1}, {1, 2}, {1, 3}}));
    board.cellInfos[1][3].nextConveyerPos = {1, 12};
    EXPECT_FALSE(board.buildConveyerLoops());
    EXPECT_EQ(board.conveyerLists[0]->count, 3);
}

TEST(BoardInfoTest, BoundingBoxOfEnabledSquares) {
    Words3 w;
    for (auto& row : w.map)
        for (uint32_t& word : row) word = 0;
    for (int r = 2; r <= 7; ++r) {
        for (int c = 1; c <= 7; ++c) w.map[r][c] = (r + c) % 2 == 0 ? 1u : 0u;  // holes inside do not matter
    }
    w.map[2][1] = 1;
    w.map[7][7] = 1;
    BoardInfo board;
    board.initWithWords(0, 0, w.map, w.layout, w.layout2);
    EXPECT_EQ(board.minRow, 2);
    EXPECT_EQ(board.minCol, 1);
    EXPECT_EQ(board.rowCount, 6);
    EXPECT_EQ(board.colCount, 7);

    for (auto& row : w.map)
        for (uint32_t& word : row) word = 2;  // pass-through only, none enabled
    board.initWithWords(0, 0, w.map, w.layout, w.layout2);
    EXPECT_EQ(board.rowCount, 0);
    EXPECT_EQ(board.colCount, 0);
    EXPECT_EQ(board.minRow, 10);
    EXPECT_EQ(board.minCol, 9);
}

TEST(BoardInfoTest, CopyFromIsDeepAndConveyorListsAreCopies) {
    Words3 w;
    w.map[0][0] = belt(1);
    w.map[0][1] = belt(1);
    w.layout[5][5] = 13u | (2u << 8);
    w.layout2[5][5] = 4;
    BoardInfo source;
    source.initWithWords(2, 1, w.map, w.layout, w.layout2);

    BoardInfo copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.index, 2);
    EXPECT_EQ(copy.link, 1);
    EXPECT_EQ(copy.initCandyInfos[5][5].pieceCode, 13);
    EXPECT_EQ(copy.initCandyInfos[5][5].group, 4);
    EXPECT_EQ(copy.rowCount, 10);
    ASSERT_EQ(copy.conveyerLists.count, 1);
    EXPECT_NE(copy.conveyerLists[0], source.conveyerLists[0]) << "loops are copied, not shared";
    EXPECT_EQ(loopSquares(*copy.conveyerLists[0]), loopSquares(*source.conveyerLists[0]));

    pro::List<ConveyerLoop*>* owned = source.getConveyerList();
    ASSERT_EQ(owned->count, 1);
    EXPECT_NE((*owned)[0], source.conveyerLists[0]);
    source.getConveyerList(*owned);  // refills, deleting the loops it held
    EXPECT_EQ(owned->count, 1);
    for (ConveyerLoop* loop : *owned) delete loop;
    delete owned;

    copy.copyFrom(copy);  // copying onto itself keeps everything
    EXPECT_EQ(copy.conveyerLists.count, 1);
}

TEST(BoardInfoTest, GridAccessOffTheGridIsNull) {
    BoardInfo board;
    EXPECT_EQ(board.getCellInfo({-1, 0}), nullptr);
    EXPECT_EQ(board.getCellInfo({10, 0}), nullptr);
    EXPECT_EQ(board.getInitCandyInfo({0, 9}), nullptr);
    EXPECT_FALSE(board.isEnabled(pro::IntVec2::MINUS_ONE));
    EXPECT_NE(board.getCellInfo({9, 8}), nullptr);
}
