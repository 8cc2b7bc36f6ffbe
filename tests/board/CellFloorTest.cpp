// Hits on a cell's floor: the board growing into a missing cell, the TILE that never goes and
// spreads onto empty floors, pieces and covers that shield the floor, and the delayed hit.
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using test_support::BoardFixture;
using test_support::kindOf;
using test_support::placeProbe;
using test_support::ProbeCandy;
using test_support::ProbeCover;

using CellFloorTest = BoardFixture;

// Growth is followed link by link: a hit on (2,4) enables (3,4), whose own expand then points at
// (4,4), and a hit there enables (4,4), where the chain ends because (5,4) already exists.
TEST_F(CellFloorTest, HittingAnExpandingFloorEnablesTheCellBelowWhichInheritsGravity) {
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    Cell* grower = cell(2, 4);  // pieces come from the left; (3,4) and (4,4) are missing
    // The false second argument rules out tile spreading, so growth is shown not to depend on it.
    grower->destroyBottom(1, false);

    Cell* below = cell(3, 4);
    EXPECT_TRUE(below->enabled);
    // A spawn cell makes its own pieces; the grown cell must instead be fed from the left, like
    // the cell it grew from.
    EXPECT_FALSE(below->_isSpawnCell);
    EXPECT_EQ(below->gravity, pro::DIR_LEFT);
    EXPECT_EQ(below->expand, pro::DIR_DOWN) << "the next cell down is missing too";
    EXPECT_EQ(grower->expand, 0);
    EXPECT_NE(below->findNode("frame"), nullptr);

    below->destroyBottom(1, false);
    EXPECT_TRUE(cell(4, 4)->enabled);
    EXPECT_EQ(cell(4, 4)->expand, 0) << "(5,4) exists: the growth stops here";

    const auto enabledCount = [this] {
        int count = 0;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) count += cell(row, col)->enabled ? 1 : 0;
        }
        return count;
    };
    // Counted after both growths and over the whole board, so a repeated hit that enabled a cell
    // in any direction would change the total.
    const int before = enabledCount();
    grower->destroyBottom(1, false);
    below->destroyBottom(1, false);
    EXPECT_EQ(enabledCount(), before) << "each expand arrow acts once";
}

// The chain runs upwards here: one hit on (7,7) enables (6,7) only, and the arrow moves on to it
// because (5,7) is still missing.
TEST_F(CellFloorTest, UpwardExpansionGrowsOneCellAndKeepsGoingWhileCellsAreMissing) {
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    cell(7, 7)->destroyBottom(1, false);
    EXPECT_TRUE(cell(6, 7)->enabled);
    EXPECT_FALSE(cell(5, 7)->enabled);
    EXPECT_EQ(cell(6, 7)->expand, pro::DIR_UP);
    EXPECT_EQ(cell(7, 7)->expand, 0);
    EXPECT_EQ(cell(6, 7)->_border & pro::DIR8_DOWN, 0) << "the grown cell joins the board below it";
}

TEST_F(CellFloorTest, TileSurvivesAndSpreadsOnlyOntoEmptyFloors) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // tile at (0,0); targets: 9 tiles
    CandySprite* tile = board->getBottomCandy(0, 0);
    ASSERT_NE(tile, nullptr);
    // Read before the first hit, so the later check for one less also proves that the hit on the
    // surviving tile and the hit without spreading counted nothing.
    const int tilesLeft = level.targets[2].remaining;

    cell(0, 0)->destroyBottom(1, true);
    EXPECT_EQ(board->getBottomCandy(0, 0), tile);
    EXPECT_FALSE(tile->isDestroyed());

    cell(3, 3)->destroyBottom(1, false);
    EXPECT_EQ(board->getBottomCandy(3, 3), nullptr) << "no spreading group: the floor stays empty";
    // Covers both hits so far: neither the tile that stays nor the floor left empty makes a sound.
    EXPECT_TRUE(sounds.empty());

    cell(3, 3)->destroyBottom(1, true);
    ASSERT_NE(board->getBottomCandy(3, 3), nullptr);
    EXPECT_EQ(board->getBottomCandy(3, 3)->getType(), CandyType::TILE);
    EXPECT_EQ(level.targets[2].remaining, tilesLeft - 1) << "a laid tile counts at once";
    EXPECT_EQ(sounds, std::vector<int>{7});
}

TEST_F(CellFloorTest, AFloorOtherThanTileTakesTheHitAndAnEmptiedFloorIsNotTiledInTheSameHit) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // one-layer jelly at (0,1)
    ASSERT_NE(board->getBottomCandy(0, 1), nullptr);
    // Spreading is on, and a second such hit would find an empty floor and could tile it; this one
    // only removes the jelly, so one call never does both.
    cell(0, 1)->destroyBottom(1, true);
    EXPECT_EQ(board->getBottomCandy(0, 1), nullptr);
}

TEST_F(CellFloorTest, APieceOrACoverThatShieldsTheFloorStopsTheHit) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // jellies at (0,1) and (0,2)
    ProbeCandy* shield = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    shield->shieldsFloor = true;
    placeProbe(*board, shield, 0, 1, host->getCandyLayer());
    ProbeCover* shieldingCover = ProbeCover::create(kindOf(CandyType::FROZEN, CandyColor::NONE, 1), board.get());
    shieldingCover->shieldsFloor = true;
    placeProbe(*board, shieldingCover, 0, 2, host->getTopLayer());
    ProbeCover* plainCover = ProbeCover::create(kindOf(CandyType::TIED, CandyColor::NONE, 1), board.get());
    placeProbe(*board, plainCover, 0, 2, host->getTopLayer());  // above the shield: any cover counts

    CandySprite* firstJelly = board->getBottomCandy(0, 1);
    CandySprite* secondJelly = board->getBottomCandy(0, 2);
    cell(0, 1)->destroyBottom(1, true);
    cell(0, 2)->destroyBottom(1, true);
    EXPECT_EQ(board->getBottomCandy(0, 1), firstJelly);
    EXPECT_EQ(board->getBottomCandy(0, 2), secondJelly);
    // The same pointer alone would not reveal a hit that changed the jelly without removing it, so
    // its extra value is checked as well.
    EXPECT_EQ(secondJelly->getExtra(), 2);

    // The probe piece still stands on (0,1) when the hit is repeated, which shows that the flag
    // stopped the first hit and not the mere presence of a piece.
    shield->shieldsFloor = false;
    shieldingCover->shieldsFloor = false;
    cell(0, 1)->destroyBottom(1, true);
    EXPECT_EQ(board->getBottomCandy(0, 1), nullptr);
}

TEST_F(CellFloorTest, DelayedFloorHitWaitsAndNeedsAVisibleFrame) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    // The two runs bracket the 0.5 s delay: nothing has happened at 0.45 s, and the tile is laid
    // by 0.55 s.
    cell(2, 2)->destroyDelay(0.5f, 1, true, pro::TDIR_ALL);
    runSeconds(0.45f);
    EXPECT_EQ(board->getBottomCandy(2, 2), nullptr);
    runSeconds(0.1f);
    ASSERT_NE(board->getBottomCandy(2, 2), nullptr);

    host->enableBoard(board.get(), false);  // the cells of a board out of play are hidden
    // Same arguments as for (2,2) apart from the shorter delay, and 0.2 s is well past it, so the
    // hidden frame is what keeps the floor empty.
    cell(3, 2)->destroyDelay(0.1f, 1, true, pro::TDIR_ALL);
    runSeconds(0.2f);
    EXPECT_EQ(board->getBottomCandy(3, 2), nullptr);
    // Makes sure the cell really has no nodes, so that the hit below runs without any frame to
    // wait on.
    EXPECT_EQ(cell(6, 6)->_nodes.count, 0);
    cell(6, 6)->destroyDelay(0.0f, 1, true, pro::TDIR_ALL);  // a disabled cell has no frame
    runSeconds(0.1f);
    EXPECT_EQ(board->getBottomCandy(6, 6), nullptr);
}

}  // namespace
