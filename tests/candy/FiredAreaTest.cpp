// The squares each line sweep, blast and bomb line reaches, on an open 9 x 9 board of plain
// candies lying on one-layer jelly: a reached square loses its piece (the hit on the piece) and
// its jelly (the hit on the square itself: sweeps and blasts never hit floors through pieces).
// Also the bound of a sweep on a board that does not start at row or column 0, the rhythm of a
// sweep, and how onTile spreads tiles along it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "candy/FiredFixture.h"

namespace special_test {
namespace {

struct AreaCase {
    const char* name;
    ConvertType piece;
    IntVec2 at;
    int function;
    int squares;                                  // how many squares the effect reaches
    std::function<bool(int row, int col)> reached;  // which ones (never the piece's own)
};

bool onRow(int row, int col) { return row == 4 && col != 4; }
bool onColumn(int row, int col) { return col == 4 && row != 4; }
int manhattan(int row, int col) { return std::abs(row - 4) + std::abs(col - 4); }
int chebyshev(int row, int col) { return std::max(std::abs(row - 4), std::abs(col - 4)); }
bool onBombLines(int row, int col) {
    return (std::abs(row - 4) <= 1 || std::abs(col - 4) <= 1) && !(row == 4 && col == 4);
}

const AreaCase kCases[] = {
    {"horizontal", CONVERT_HORIZONTAL, {4, 4}, FUNCTION_DEFAULT, 8, onRow},
    {"horizontal_turned", CONVERT_HORIZONTAL, {4, 4}, FUNCTION_CLEAR_COLUMN, 8, onColumn},
    {"horizontal_row_and_column", CONVERT_HORIZONTAL, {4, 4}, FUNCTION_ROW_AND_COLUMN, 16,
     [](int r, int c) { return onRow(r, c) || onColumn(r, c); }},
    {"horizontal_bomb_lines_row", CONVERT_HORIZONTAL, {4, 4}, FUNCTION_BOMB_LINES_ROW, 44, onBombLines},
    {"horizontal_bomb_lines_column", CONVERT_HORIZONTAL, {4, 4}, FUNCTION_BOMB_LINES_COLUMN, 44, onBombLines},
    {"vertical", CONVERT_VERTICAL, {4, 4}, FUNCTION_DEFAULT, 8, onColumn},
    {"vertical_turned", CONVERT_VERTICAL, {4, 4}, FUNCTION_CLEAR_ROW, 8, onRow},
    {"vertical_row_and_column", CONVERT_VERTICAL, {4, 4}, FUNCTION_ROW_AND_COLUMN, 16,
     [](int r, int c) { return onRow(r, c) || onColumn(r, c); }},
    {"vertical_bomb_lines", CONVERT_VERTICAL, {4, 4}, FUNCTION_BOMB_LINES_ROW, 44, onBombLines},
    {"bomb_blast", CONVERT_BOMB, {4, 4}, FUNCTION_DEFAULT, 12,
     [](int r, int c) { return manhattan(r, c) >= 1 && manhattan(r, c) <= 2; }},
    {"bomb_blast_in_a_corner", CONVERT_BOMB, {0, 0}, FUNCTION_DEFAULT, 5,
     [](int r, int c) { return r + c >= 1 && r + c <= 2; }},
    {"big_blast", CONVERT_BOMB, {4, 4}, FUNCTION_BIG_BOMB, 48,
     [](int r, int c) { return chebyshev(r, c) >= 1 && chebyshev(r, c) <= 3; }},
    {"bomb_lines", CONVERT_BOMB, {4, 4}, FUNCTION_BOMB_LINES_COLUMN, 44, onBombLines},
};

// Cases print by name in test reports.
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

class SpecialAreaTest : public SpecialFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(SpecialAreaTest, ReachesItsSquaresAndTheirFloors) {
    const AreaCase& c = GetParam();
    ASSERT_TRUE(load("open.txt"));
    CandySprite* piece = place(c.piece, CandyColor(1), c.at);
    ASSERT_NE(piece, nullptr);
    fire(piece, c.function);
    runSeconds(2.0f);

    Squares expected = where(c.reached);
    ASSERT_EQ(static_cast<int>(expected.size()), c.squares);
    expected.insert({c.at.x, c.at.y});  // the piece that went off
    EXPECT_EQ(hitPieces(), expected);
    // Row 8 has no jelly to lose.
    Squares expectedFloors;
    for (const auto& square : expected) {
        if (square.first < 8) expectedFloors.insert(square);
    }
    Squares floors = hitFloors();
    std::erase_if(floors, [](const auto& square) { return square.first == 8; });
    EXPECT_EQ(floors, expectedFloors);
    EXPECT_EQ(board->_delayedCount, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, SpecialAreaTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// A sweep reaches the next square every 0.05 s, the first 1/6 s after the piece goes; the piece
// itself stays for 0.5 s, while its sweep is under way.
TEST_F(SpecialAreaTest, SweepMovesOutOneSquareEveryTwentiethOfASecond) {
    ASSERT_TRUE(load("open.txt"));
    CandySprite* piece = place(CONVERT_HORIZONTAL, CandyColor(1), IntVec2(4, 0));
    fire(piece, FUNCTION_DEFAULT);
    EXPECT_EQ(count(13), 1);
    int hitFrame[9] = {};
    int removedFrame = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        driver.step(1);
        for (int col = 1; col < 9; ++col) {
            const CandySprite* other = candy(4, col);
            if (!hitFrame[col] && (!other || other->isDestroyed())) hitFrame[col] = frame;
        }
        if (!removedFrame && candy(4, 0) != piece) removedFrame = frame;
    }
    // Frames of 1/60 s: square i at 1/6 + 0.05 i s, the piece at 0.5 s.
    for (int col = 1; col < 9; ++col) EXPECT_NEAR(hitFrame[col], 10 + 3 * col, 1) << col;
    EXPECT_NEAR(removedFrame, 30, 1);
}

// On a board whose bounding box starts at row 2 and column 2 and is 6 squares each way, the
// sweeps go out to row and column 0 on one side but stop at index 6 (the count of the box used
// as an index) on the other: from (3,3) a row sweep reaches columns 2, 4 and 5 but not 6 and 7.
TEST_F(SpecialAreaTest, SweepStopsAtTheBoxCountUsedAsAnIndex) {
    ASSERT_TRUE(load("offset.txt"));
    ASSERT_EQ(board->minCol, 2);
    ASSERT_EQ(board->colCount, 6);
    ASSERT_EQ(board->rowCount, 6);
    struct Case {
        ConvertType piece;
        Squares reached;
    };
    const Case cases[] = {
        {CONVERT_HORIZONTAL, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {CONVERT_VERTICAL, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.piece));
        ASSERT_TRUE(load("offset.txt"));
        fire(place(c.piece, CandyColor(1), IntVec2(3, 3)), FUNCTION_DEFAULT);
        runSeconds(1.0f);
        EXPECT_EQ(hitPieces(), c.reached);
    }
}

// Row 8 lies on bare floor but for a tile at (8,2). A sweep from (8,5) that does not start on a
// tile hits the squares left of the tile as on a tile (they get tiles of their own); the squares
// before it and the other arm do not. A tile under a frozen cover is out of the sweep's reach
// (the cover takes the hit), so passing it lays no tiles further on.
TEST_F(SpecialAreaTest, SweepHitsAsOnATileOnceItHasPassedOne) {
    struct Case {
        const char* fixture;
        Squares tiled;
    };
    const Case cases[] = {
        {"open.txt", {{8, 0}, {8, 1}, {8, 2}}},
        {"covered_tile.txt", {{8, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(load(c.fixture));
        fire(place(CONVERT_HORIZONTAL, CandyColor(1), IntVec2(8, 5)), FUNCTION_DEFAULT);
        runSeconds(1.0f);
        Squares tiled;
        for (int col = 0; col < 9; ++col) {
            const CandySprite* floor = board->getBottomCandy(8, col);
            if (floor && floor->getType() == CandyType::TILE) tiled.insert({8, col});
        }
        EXPECT_EQ(tiled, c.tiled);
    }
}

}  // namespace
}  // namespace special_test
