// Which cells become spawn cells when a board comes into play, for every gravity, on boards that
// show each case of the rule (see tests/fixtures/boards/make_boards.py for the pictures).
#include <set>
#include <utility>

#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;
using Positions = std::set<std::pair<int, int>>;

class BoardSpawnCellTest : public BoardFixture {
protected:
    Positions spawnCells() const {
        Positions found;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                if (cell(row, col)->_isSpawnCell) found.insert({row, col});
            }
        }
        return found;
    }
};

// Row 0 and the cell under a pass-through chain spawn; a wall with an enabled diagonal above
// does not, one without does, and the last column needs no upper-right test. The warp exit in
// row 0 never spawns, and neither do cells under a pass-through cell that ends in a wall.
TEST_F(BoardSpawnCellTest, FromAboveFollowsWallsFeedersAndWarpExits) {
    ASSERT_TRUE(loadBoard("boards/spawn_from_above.txt"));
    EXPECT_EQ(spawnCells(), (Positions{{0, 0}, {2, 2}, {1, 3}, {2, 8}}));
    EXPECT_GT(cell(0, 6)->warpOut, 0) << "the warp exit keeps its id: its entrance exists";
}

TEST_F(BoardSpawnCellTest, SidewaysAndUpwardsMirrorTheRule) {
    ASSERT_TRUE(loadBoard("boards/spawn_sideways.txt"));
    EXPECT_EQ(spawnCells(), (Positions{{0, 0}, {1, 0}, {1, 8}, {2, 2}, {2, 6}, {7, 3}, {9, 1}, {9, 4}, {9, 7}}));
}

TEST_F(BoardSpawnCellTest, LeavingTheBoardClearsSpawnCellsAndEnteringDecidesAgain) {
    ASSERT_TRUE(loadBoard("boards/spawn_from_above.txt"));
    host->enableBoard(board.get(), false);
    EXPECT_TRUE(spawnCells().empty());
    EXPECT_FALSE(board->_enabled);
    host->enableBoard(board.get(), true);
    EXPECT_EQ(spawnCells(), (Positions{{0, 0}, {2, 2}, {1, 3}, {2, 8}}));
}

}  // namespace
