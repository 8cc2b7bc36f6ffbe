// Building a board from its description: cells, warp pairing, expand directions kept or cleared,
// border masks, the initial pieces of every layer with their locks, the colour rule of the
// initial candies, and the hand-back of every piece when the board goes.
#include "candy/BigCandySprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

using BoardConstructionTest = BoardFixture;

// Disabled positions count too: only rows 0-4 and columns 0-4 of this picture are enabled, yet the
// whole grid must hold cell objects. The fatal null check comes first because the next two
// expectations dereference the cell.
TEST_F(BoardConstructionTest, EveryPositionHasACellOfThatPosition) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            ASSERT_NE(cell(row, col), nullptr);
            EXPECT_EQ(cell(row, col)->getPos(), pro::IntVec2(row, col));
            EXPECT_EQ(cell(row, col)->_board, board.get());
        }
    }
    // One step past the top, right and bottom edges must give null, not a wrapped or clamped cell.
    EXPECT_EQ(board->getCell(-1, 0), nullptr);
    EXPECT_EQ(board->getCell(0, 9), nullptr);
    EXPECT_EQ(board->getCell(10, 0), nullptr);
}

// The links are not symmetric. Both entrances lead to the first enabled exit, while an exit keeps
// only one back link, to the first entrance. The second exit gets that back link although neither
// entrance leads to it, so following a link forward and then back need not return to the start.
TEST_F(BoardConstructionTest, WarpEntrancesPairWithTheFirstEnabledExitAndLoneIdsAreCleared) {
    ASSERT_TRUE(loadBoard("boards/warps.txt"));
    Cell* firstEntrance = cell(0, 1);
    Cell* secondEntrance = cell(0, 5);
    Cell* firstExit = cell(4, 3);  // (2,3) carries the id too but is disabled
    Cell* secondExit = cell(6, 3);
    EXPECT_EQ(firstEntrance->_warpExitCell, firstExit);
    EXPECT_EQ(secondEntrance->_warpExitCell, firstExit);
    EXPECT_EQ(firstExit->_warpEntranceCell, firstEntrance);
    EXPECT_EQ(secondExit->_warpEntranceCell, firstEntrance);
    EXPECT_EQ(cell(2, 3)->_warpEntranceCell, nullptr);

    // An id without a partner is reset to 0 and its link stays null; the paired exit checked last
    // keeps its id 2.
    EXPECT_EQ(cell(8, 8)->warpIn, 0) << "entrance 5 has no exit";
    EXPECT_EQ(cell(8, 8)->_warpExitCell, nullptr);
    EXPECT_EQ(cell(8, 0)->warpOut, 0) << "exit 7 has no entrance";
    EXPECT_EQ(cell(8, 0)->_warpEntranceCell, nullptr);
    EXPECT_EQ(firstExit->warpOut, 2);
}

// A direction is kept when it is up or down, the cell itself is enabled and the neighbour on that
// side is not. Failing one of these clears it to 0, and each of the last three cells fails a
// different one.
TEST_F(BoardConstructionTest, ExpandDirectionsSurviveOnlyTowardsAMissingCell) {
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    EXPECT_EQ(cell(2, 4)->expand, pro::DIR_DOWN);
    EXPECT_EQ(cell(7, 7)->expand, pro::DIR_UP);
    EXPECT_EQ(cell(2, 1)->expand, 0) << "the cell below is enabled";
    EXPECT_EQ(cell(2, 2)->expand, 0) << "only up and down can grow";
    EXPECT_EQ(cell(9, 1)->expand, 0) << "a disabled cell never grows the board";
}

TEST_F(BoardConstructionTest, BorderMaskNamesTheSidesWithoutAnEnabledCell) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // enabled: rows 0-4, columns 0-4
    EXPECT_EQ(cell(2, 2)->_border, 0);
    // A corner misses five of its eight neighbours. From (0,0) only right (0,1), down (1,0) and
    // down-right (1,1) are enabled, so those three bits stay clear. At (4,4) it is left, up and
    // up-left.
    EXPECT_EQ(cell(0, 0)->_border, pro::DIR8_UP | pro::DIR8_LEFT | pro::DIR8_UP_LEFT | pro::DIR8_DOWN_LEFT |
                                       pro::DIR8_UP_RIGHT);
    EXPECT_EQ(cell(4, 4)->_border, pro::DIR8_DOWN | pro::DIR8_RIGHT | pro::DIR8_DOWN_LEFT | pro::DIR8_DOWN_RIGHT |
                                       pro::DIR8_UP_RIGHT);
    EXPECT_EQ(cell(7, 7)->_border, 0) << "a disabled cell has no border";
    // The frame node follows the enabled state, not the mask: both cells have mask 0, but only the
    // enabled one has a frame.
    EXPECT_NE(cell(2, 2)->findNode("frame"), nullptr);
    EXPECT_EQ(cell(7, 7)->findNode("frame"), nullptr);
}

// With two colours every random candy of this picture has exactly one legal colour.
TEST_F(BoardConstructionTest, InitialColoursAvoidTheLeftNeighbourAndAStraightPairAbove) {
    ASSERT_TRUE(loadBoard("boards/initial_colors.txt"));
    struct Case {
        int row, col;
        CandyColor expected;
        const char* why;
    };
    // With two colours, excluding one leaves the other, so the expected values do not depend on
    // the random draw. An empty place two above counts like a matching candy: in column 2 a single
    // green above is enough to exclude green.
    const Case cases[] = {
        {2, 0, CandyColor::BLUE, "two green above: green is excluded"},
        {2, 2, CandyColor::BLUE, "green above and nothing two above: green is excluded"},
        {2, 4, CandyColor::GREEN, "green above but blue two above: only the blue left neighbour is excluded"},
        {2, 7, CandyColor::BLUE, "green on the left"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(candy(c.row, c.col), nullptr) << c.why;
        EXPECT_EQ(candy(c.row, c.col)->getColor(), c.expected) << c.why;
    }
    EXPECT_EQ(candy(0, 1), nullptr) << "piece code 255 leaves the cell empty";
}

// The vault covers 2x2 cells with its master at the top left, (4,1). The master has extra 0, the
// other three parts have extra 1 and point back to it.
TEST_F(BoardConstructionTest, BigPieceFillsItsSpanWithPartsOfOneMaster) {
    ASSERT_TRUE(loadBoard("boards/initial_layers.txt"));
    auto* master = dynamic_cast<BigCandySprite*>(candy(4, 1));
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->getType(), CandyType::VAULT);
    EXPECT_EQ(master->getExtra(), 0);
    EXPECT_TRUE(master->isMaster());
    for (auto [row, col] : {std::pair{4, 2}, {5, 1}, {5, 2}}) {
        // The cast gives null for a candy of another class, so it also shows that the level file's
        // own candy was not placed here.
        auto* part = dynamic_cast<BigCandySprite*>(candy(row, col));
        ASSERT_NE(part, nullptr) << "the candy of the level file is skipped under the span";
        EXPECT_EQ(part->getType(), CandyType::VAULT);
        EXPECT_EQ(part->getExtra(), 1);
        EXPECT_EQ(part->getMaster(), master);
        EXPECT_FALSE(part->isMaster());
    }
}

TEST_F(BoardConstructionTest, FloorsCoversAndGroundGoToTheirLayersAndCoversLockTheCell) {
    ASSERT_TRUE(loadBoard("boards/initial_layers.txt"));
    ASSERT_NE(board->getBottomCandy(8, 1), nullptr);
    EXPECT_EQ(board->getBottomCandy(8, 1)->getType(), CandyType::TILE);
    ASSERT_NE(board->getBottomCandy(8, 2), nullptr);
    EXPECT_EQ(board->getBottomCandy(8, 2)->getType(), CandyType::JELLY);
    EXPECT_EQ(board->getBottomCandy(8, 2)->getExtra(), 2);
    ASSERT_NE(board->getBottomCandy(8, 4), nullptr);
    EXPECT_EQ(board->getBottomCandy(8, 4)->getType(), CandyType::ICE_COOKIE);
    EXPECT_EQ(board->getBottomCandy(8, 4)->getExtra(), 2);
    EXPECT_TRUE(cell(8, 1)->getBottomTileFlag());
    EXPECT_FALSE(cell(8, 2)->getBottomTileFlag());

    // Frozen 2, tied 1 and a chain, stacked in that order, the chain on top.
    const pro::List<CandySprite*>* tops = board->getTopCandies(7, 4);
    // Fatal, because the lines below index the first three entries.
    ASSERT_EQ(tops->count, 3);
    EXPECT_EQ((*tops)[0]->getType(), CandyType::FROZEN);
    EXPECT_EQ((*tops)[0]->getExtra(), 2);
    EXPECT_EQ((*tops)[1]->getType(), CandyType::TIED);
    EXPECT_EQ((*tops)[2]->getType(), CandyType::CHAINED);
    EXPECT_EQ(cell(7, 4)->getTopmostCandy(), (*tops)[2]);
    EXPECT_EQ(cell(7, 4)->_explodeLock, 3) << "frozen 2 + chain 1; ties do not stop matches";
    // Moving and swapping count the tie as well: frozen 2 + tied 1 + chain 1 = 4.
    EXPECT_EQ(cell(7, 4)->_moveLock, 4);
    EXPECT_EQ(cell(7, 4)->_swapLock, 4);
    // Covers lie over the cell's own candy without replacing it.
    EXPECT_EQ(cell(7, 4)->getCandy()->getColor(), CandyColor::BLUE);

    ASSERT_NE(board->getGroundCandy(0, 8), nullptr);
    EXPECT_EQ(board->getGroundCandy(0, 8)->getType(), CandyType::GROUND);
    EXPECT_EQ(board->getGroundCandy(0, 8)->getExtra(), 3);
    EXPECT_EQ(host->getGroundLayer(), board->getGroundCandy(0, 8)->getParent());
}

TEST_F(BoardConstructionTest, PadlockIsDrawnAboveTheCoversButStaysTheCellsCandy) {
    ASSERT_TRUE(loadBoard("boards/initial_layers.txt"));
    CandySprite* padlock = candy(7, 1);
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(padlock->getType(), CandyType::PADLOCK);
    EXPECT_EQ(padlock->getParent(), host->getTopLayer());
    // The order falls as the row number grows: with minRow 0 and rowCount 10, row 7 gets 0 + 10 -
    // 7 + 9 = 12 and row 6 gets 13.
    EXPECT_EQ(padlock->getLocalZOrder(), board->minRow + board->rowCount - 7 + 9);
    // Being drawn in the top layer does not make the padlock a cover; the topmost piece is still
    // the chain.
    ASSERT_NE(cell(7, 1)->getTopmostCandy(), nullptr);
    EXPECT_EQ(cell(7, 1)->getTopmostCandy()->getType(), CandyType::CHAINED);
}

TEST_F(BoardConstructionTest, DeletingTheBoardHandsEveryPieceBackToThePool) {
    ASSERT_TRUE(loadBoard("boards/initial_layers.txt"));
    // The counts below are exact, so pieces pooled earlier must be gone before the board is
    // deleted.
    test_support::drainCandyPools();
    SpawnManager* pool = SpawnManager::getInstance();
    board.reset();
    // The master and its three parts are pooled as separate pieces.
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::VAULT), 4);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::COLOR), 1);  // the blue candy under the covers
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::PADLOCK), 1);
    // Strength does not multiply pieces: the frozen cover with extra 2 is one sprite.
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::FROZEN), 1);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::TIED), 1);
    // One chain from (7,1) and one from (7,4).
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::CHAINED), 2);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::TILE), 1);
    EXPECT_EQ(pool->getPooledCandyCount(CandyType::GROUND), 1);
    // The host outlives the board, so pooled pieces must also have left its candy layer.
    EXPECT_EQ(host->getCandyLayer()->getChildrenCount(), 0u);
}

}  // namespace
