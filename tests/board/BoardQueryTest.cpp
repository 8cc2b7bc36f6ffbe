// The grid queries of the board: row-major walks with predicates, what counts as alive, the
// neighbour accessors and their order, and positions off the grid.
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;
using test_support::placeProbe;
using test_support::ProbeCandy;

// Runs the board's lookup calls on a small open board and checks which cells and pieces come back,
// in what order and with what count. Each test starts from a freshly loaded layout of 25 enabled
// cells with no pieces, and adds the ones it needs through the put helper. Expected numbers
// therefore follow from the layout and those few placements alone. Result lists are often filled
// beforehand or reused, because the calls append to them.
class BoardQueryTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a board
        // that did not load.
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // enabled: rows 0-4, columns 0-4, no pieces
    }

    // Colour matters only to the neighbour test that filters by it; elsewhere the default red will
    // do.
    ProbeCandy* put(int row, int col, CandyColor color = CandyColor::RED) {
        ProbeCandy* probe = ProbeCandy::create(kindOf(CandyType::COLOR, color), board.get());
        placeProbe(*board, probe, row, col, host->getCandyLayer());
        return probe;
    }
};

TEST_F(BoardQueryTest, GetCellWalksRowMajorAndOffersDisabledCells) {
    EXPECT_EQ(board->getCell([](Cell* c) { return c->enabled && c->column == 3; }), cell(0, 3));
    // Row 0 is enabled up to column 4, so the walk meets (0, 5) before it reaches any cell of row
    // 1.
    EXPECT_EQ(board->getCell([](Cell* c) { return !c->enabled; }), cell(0, 5));
    EXPECT_EQ(board->getCell([](Cell*) { return false; }), nullptr);
}

TEST_F(BoardQueryTest, GetCellsSkipsListedCellsOnlyWhenAsked) {
    pro::List<Cell*> out;
    out.add(cell(0, 0));
    const auto enabled = [](Cell* c) { return c->enabled; };
    // The return value counts only what this call added: 25 enabled cells less the listed (0, 0)
    // gives 24, while the list grows to 25.
    EXPECT_EQ(board->getCells(enabled, out, true), 24);
    EXPECT_EQ(out.count, 25);
    EXPECT_EQ(out[1], cell(0, 1));
    // Without the check all 25 are appended again, duplicates included: 25 + 25 = 50.
    EXPECT_EQ(board->getCells(enabled, out, false), 25);
    EXPECT_EQ(out.count, 50);
}

TEST_F(BoardQueryTest, AliveCandiesLeaveOutDyingAndDestroyedPieces) {
    ProbeCandy* first = put(1, 1);
    ProbeCandy* dying = put(1, 2);
    ProbeCandy* last = put(3, 0);
    ProbeCandy* destroyed = put(2, 2);
    dying->setState(STATE_DYING);
    destroyed->destroyImmediately(true, true);  // gone from its slot and marked destroyed
    pro::List<CandySprite*> out;
    EXPECT_EQ(board->getAliveCandies([](Cell*, CandySprite*) { return true; }, out, false), 2);
    ASSERT_EQ(out.count, 2);
    EXPECT_EQ(out[0], first);
    EXPECT_EQ(out[1], last);

    pro::List<Cell*> cells;
    pro::List<CandySprite*> candies;
    EXPECT_EQ(board->getAliveCellsAndCandies([](Cell* c, CandySprite*) { return c->row == 3; }, &cells, &candies),
              1);
    EXPECT_EQ(cells.count, 1);
    EXPECT_EQ(cells[0], cell(3, 0));
    // Both lists are optional; with neither, the call just counts the two living pieces.
    EXPECT_EQ(board->getAliveCellsAndCandies([](Cell*, CandySprite*) { return true; }, nullptr, nullptr), 2);
}

TEST_F(BoardQueryTest, NeighbourCellsOfEveryDirectionAndNoneForOtherValues) {
    const struct {
        pro::Direction8 direction;
        int row, col;
    } cases[] = {
        {pro::DIR8_UP, 0, 1},        {pro::DIR8_LEFT, 1, 0},       {pro::DIR8_DOWN, 2, 1},
        {pro::DIR8_RIGHT, 1, 2},     {pro::DIR8_UP_LEFT, 0, 0},    {pro::DIR8_DOWN_LEFT, 2, 0},
        {pro::DIR8_DOWN_RIGHT, 2, 2}, {pro::DIR8_UP_RIGHT, 0, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(board->getNeighborCell(cell(1, 1), c.direction), cell(c.row, c.col));
    // None of these values is in the table above, and each must give null rather than some nearby
    // cell.
    for (int value : {0, 3, 12, 256, -1})
        EXPECT_EQ(board->getNeighborCell(cell(1, 1), static_cast<pro::Direction8>(value)), nullptr) << value;
    EXPECT_EQ(board->getNeighborCell(cell(0, 0), pro::DIR8_UP_LEFT), nullptr);
    EXPECT_EQ(board->getNeighborCell(pro::IntVec2(9, 8), pro::DIR8_DOWN), nullptr);
}

TEST_F(BoardQueryTest, NeighbourListsGoUpLeftDownRightAndSkipWhatIsListed) {
    put(0, 1);
    put(1, 0, CandyColor::BLUE);
    put(2, 1);
    pro::List<Cell*> cells;
    // The right neighbour is listed beforehand, so three additions make four entries and the new
    // ones start at index 1.
    cells.add(cell(1, 2));
    pro::List<CandySprite*> seen;
    EXPECT_EQ(board->getNeighborCells(
                  cell(1, 1),
                  [&seen](Cell*, CandySprite* piece) {
                      seen.add(piece);
                      return true;
                  },
                  cells),
              3);
    ASSERT_EQ(cells.count, 4);
    EXPECT_EQ(cells[1], cell(0, 1));
    EXPECT_EQ(cells[2], cell(1, 0));
    EXPECT_EQ(cells[3], cell(2, 1));
    EXPECT_EQ(seen.count, 3) << "the listed right neighbour is not offered";

    ProbeCandy* centre = put(1, 1);
    pro::List<CandySprite*> candies;
    // The blue piece at (1, 0) fails the filter, and the red centre is not counted as its own
    // neighbour, which leaves two.
    EXPECT_EQ(board->getNeighborCandies(
                  centre, [](Cell*, CandySprite* piece) { return piece->getColor() == CandyColor::RED; }, candies),
              2);
    ASSERT_EQ(candies.count, 2);
    EXPECT_EQ(candies[0], candy(0, 1));
    EXPECT_EQ(candies[1], candy(2, 1));
}

TEST_F(BoardQueryTest, NeighbourPositionIsWrittenEvenOffTheGrid) {
    pro::IntVec2 out;
    EXPECT_FALSE(board->getNeighborPos({0, 0}, pro::DIR_UP, &out));
    EXPECT_EQ(out, pro::IntVec2(-1, 0));
    EXPECT_TRUE(board->getNeighborPos({0, 0}, pro::DIR_RIGHT, &out));
    EXPECT_EQ(out, pro::IntVec2(0, 1));
    // The step would lead to (5, 5), a disabled cell but still on the grid, so false here does not
    // mean the edge was crossed.
    EXPECT_FALSE(board->getNeighborPos({4, 4}, static_cast<pro::Direction>(pro::DIR_DOWN | pro::DIR_RIGHT), &out));
}

TEST_F(BoardQueryTest, CellGeometryComesFromTheHost) {
    const sugar::Vec2 origin = board->getCellPos(0.0f, 0.0f);
    const sugar::Vec2 between = board->getCellPos(1.5f, 2.5f);
    // The arguments are row, then column, so x follows the second: 2.5 * 75 = 187.5. Subtracting
    // the origin keeps the check independent of where the board lies.
    EXPECT_FLOAT_EQ(between.x - origin.x, 2.5f * 75.0f);
    EXPECT_FLOAT_EQ(between.y - origin.y, -1.5f * 75.0f) << "rows grow downwards, screen y upwards";
    EXPECT_FLOAT_EQ(board->getCellSize().width, 75.0f);
}

}  // namespace
