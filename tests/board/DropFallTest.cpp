// Refill of empty cells on real fixture boards: straight falls through pass-through cells, walls,
// turning gravity, warps, diagonal slides from alternating sides and the big cup falling as a block;
// layouts whose pieces could only go round (straight, through warps or by sliding), and spawn
// squares that can make nothing.
#include <gtest/gtest.h>

#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/BigCandySprite.h"
#include "candy/CandyPath.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;
using test_support::BoardFixture;

class DropFallTest : public BoardFixture {
protected:
    // The piece's node stands on the centre of its cell.
    void expectAtCell(const CandySprite* piece, int row, int col) {
        ASSERT_NE(piece, nullptr);
        const sugar::Vec2 at = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
        EXPECT_NEAR(piece->getPosition().x, at.x, 0.01f);
        EXPECT_NEAR(piece->getPosition().y, at.y, 0.01f);
    }
};

// Every piece a refill gives moves starts them in the same call, whatever the kind of move
// (straight, turning, through a warp, sliding, the cup as a block, a new piece), and no other
// piece is touched: nothing is left standing with moves to play.
TEST_F(DropFallTest, EveryPieceGivenMovesStartsThemAtOnce) {
    struct Case {
        const char* fixture;
        int board;
    };
    const Case cases[] = {
        {"gravity/drop_pass_through.txt", 0}, {"gravity/drop_turning_gravity.txt", 0},
        {"gravity/drop_warp.txt", 0},         {"gravity/drop_diagonal.txt", 0},
        {"gravity/drop_bigcup.txt", 0},       {"gravity/drop_low_board.txt", 0},
        {"gravity/drop_circling.txt", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(loadBoard(c.fixture, c.board));
        std::vector<const CandySprite*> before(pro::kBoardCellCount);
        for (int p = 0; p < pro::kBoardCellCount; ++p) before[p] = candy(p / pro::kBoardCols, p % pro::kBoardCols);
        int started = 0;
        for (int call = 0; call < 3; ++call) {
            board->dropCandies();
            for (int p = 0; p < pro::kBoardCellCount; ++p) {
                const CandySprite* piece = candy(p / pro::kBoardCols, p % pro::kBoardCols);
                if (!piece) continue;
                EXPECT_TRUE(piece->getPath().isEmpty()) << "square " << p << " keeps moves it has not started";
                if (piece != before[p]) {
                    EXPECT_EQ(piece->getState(), STATE_MOVING) << "square " << p;
                    ++started;
                }
                before[p] = piece;
            }
            runSeconds(1.0f);
        }
        EXPECT_GT(started, 0) << "nothing fell";
    }
}

// Column 0: a piece above a disabled pass-through cell and a hole below it.
// Column 2: a piece above a plain disabled cell (a wall) and a hole below it.
TEST_F(DropFallTest, FallsThroughPassThroughCellsButNotThroughWalls) {
    ASSERT_TRUE(loadBoard("gravity/drop_pass_through.txt"));
    CandySprite* overGap = candy(0, 0);
    CandySprite* overWall = candy(0, 2);
    ASSERT_NE(overGap, nullptr);
    ASSERT_NE(overWall, nullptr);
    ASSERT_EQ(candy(2, 0), nullptr);
    ASSERT_EQ(candy(2, 2), nullptr);
    EXPECT_FALSE(cell(2, 0)->_isSpawnCell);
    EXPECT_TRUE(cell(2, 2)->_isSpawnCell);

    ASSERT_TRUE(board->dropCandies());

    EXPECT_EQ(candy(2, 0), overGap);
    EXPECT_EQ(overGap->getState(), STATE_MOVING);
    EXPECT_EQ(candy(0, 2), overWall);  // the wall holds it
    ASSERT_NE(candy(2, 2), nullptr);   // the cell under the wall is fed by its own source
    EXPECT_NE(candy(2, 2), overWall);
    EXPECT_NE(candy(0, 0), nullptr);   // the emptied top cell spawned a new piece

    runSeconds(1.0f);
    EXPECT_EQ(overGap->getState(), STATE_IDLE);
    expectAtCell(overGap, 2, 0);
    EXPECT_TRUE(board->checkQuiet());
    EXPECT_FALSE(board->dropCandies());
}

// (2,1) is fed from above, (1,1) from the left, where (1,0) holds the piece.
TEST_F(DropFallTest, GravityThatTurnsGivesOneStraightLegPerTurn) {
    ASSERT_TRUE(loadBoard("gravity/drop_turning_gravity.txt"));
    CandySprite* piece = candy(1, 0);
    ASSERT_NE(piece, nullptr);

    bool blocked = true;
    ASSERT_EQ(board->queryStraightDrop(2, 1, blocked), piece);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(candy(2, 1), piece);
    EXPECT_EQ(candy(1, 0), nullptr);

    const CandyPath& path = piece->getPath();
    ASSERT_EQ(path.getStepCount(), 2);
    EXPECT_EQ(path.getStep(0).kind, CandyPath::MOVE);
    EXPECT_EQ(path.getStep(0).payload.move.direction, pro::DIR_RIGHT);
    EXPECT_EQ(path.getStep(0).payload.move.distance, 1);
    EXPECT_EQ(path.getStep(1).kind, CandyPath::MOVE);
    EXPECT_EQ(path.getStep(1).payload.move.direction, pro::DIR_DOWN);
    EXPECT_EQ(path.getStep(1).payload.move.distance, 1);

    piece->startMoving();
    runSeconds(1.0f);
    expectAtCell(piece, 2, 1);
}

// Column 0 ends in a warp entrance at (3,0); its exit is (0,3), with an empty cell below it.
// Board 1: the piece on the entrance is tied.
TEST_F(DropFallTest, WarpExitTakesOnlyThePieceAtItsEntrance) {
    ASSERT_TRUE(loadBoard("gravity/drop_warp.txt", 0));
    EXPECT_FALSE(cell(0, 3)->_isSpawnCell);
    CandySprite* traveller = candy(3, 0);
    ASSERT_NE(traveller, nullptr);

    ASSERT_EQ(board->getCanFillCandy(0, 3, true), traveller);
    EXPECT_EQ(candy(0, 3), traveller);
    EXPECT_EQ(candy(3, 0), nullptr);
    const CandyPath& path = traveller->getPath();
    ASSERT_EQ(path.getStepCount(), 2);
    EXPECT_EQ(path.getStep(0).kind, CandyPath::HOLE_OUT);
    EXPECT_EQ(path.getStep(1).kind, CandyPath::HOLE_IN);
    EXPECT_EQ(path.getStep(1).payload.hole.row, 0);
    EXPECT_EQ(path.getStep(1).value, 3);

    // The cell below the exit waited for the exit and now takes the piece on.
    bool blocked = true;
    EXPECT_EQ(board->queryStraightDrop(1, 3, blocked), traveller);

    ASSERT_TRUE(loadBoard("gravity/drop_warp.txt", 1));
    EXPECT_EQ(board->getCanFillCandy(0, 3, true), nullptr);
    board->dropCandies();
    EXPECT_EQ(candy(0, 3), nullptr);  // nothing else may come out of the exit
    EXPECT_EQ(board->queryStraightDrop(1, 3, blocked), nullptr);
    EXPECT_FALSE(blocked);  // it waits for the exit's own refill
}

// A hole at (2,1) under a blocked cell (board 0: a stone; board 1: a tied candy), with pieces
// on both diagonals above it.
class DropDiagonalTest : public DropFallTest, public ::testing::WithParamInterface<int> {};

TEST_P(DropDiagonalTest, BlockedHoleIsFedFromTheUpperRightThenFromTheUpperLeft) {
    ASSERT_TRUE(loadBoard("gravity/drop_diagonal.txt", GetParam()));
    CandySprite* upperLeft = candy(1, 0);
    CandySprite* upperRight = candy(1, 2);
    CandySprite* blocker = candy(1, 1);
    ASSERT_NE(upperLeft, nullptr);
    ASSERT_NE(upperRight, nullptr);

    ASSERT_TRUE(board->dropCandies());
    EXPECT_EQ(candy(2, 1), upperRight);
    EXPECT_EQ(candy(1, 1), blocker);
    EXPECT_NE(candy(1, 2), nullptr);  // its cell was refilled from above
    runSeconds(1.0f);
    expectAtCell(upperRight, 2, 1);

    // The same hole again: this time the piece slides in from the other side.
    candy(2, 1)->destroyImmediately(true, true);
    ASSERT_TRUE(board->dropCandies());
    EXPECT_EQ(candy(2, 1), upperLeft);
    runSeconds(1.0f);
    expectAtCell(upperLeft, 2, 1);
}

TEST_P(DropDiagonalTest, OnlyTheDiagonalPassSlides) {
    ASSERT_TRUE(loadBoard("gravity/drop_diagonal.txt", GetParam()));
    // Straight-only refills leave a blocked hole alone.
    EXPECT_EQ(board->getCanFillCandy(2, 1, true), nullptr);
    CandySprite* upperRight = candy(1, 2);
    EXPECT_EQ(board->getCanFillCandy(2, 1, false), upperRight);
    const CandyPath& path = upperRight->getPath();
    ASSERT_EQ(path.getStepCount(), 1);
    EXPECT_EQ(path.getStep(0).payload.move.direction, pro::DIR_DOWN | pro::DIR_LEFT);
    EXPECT_EQ(path.getStep(0).value, -1);  // the first side tilts into the slide
}

INSTANTIATE_TEST_SUITE_P(DropUnderStoneOrTiedCover, DropDiagonalTest, ::testing::Values(0, 1));

// A 2 x 2 cup on rows 0-1 of columns 0-1. Board 0: both cells below are free; board 1: a stone
// fills one of them.
TEST_F(DropFallTest, BigCupFallsAsABlockOnlyWhenBothCellsBelowAreFree) {
    ASSERT_TRUE(loadBoard("gravity/drop_bigcup.txt", 0));
    auto* master = dynamic_cast<BigCandySprite*>(candy(0, 0));
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->isMaster());
    CandySprite* parts[4] = {candy(0, 0), candy(0, 1), candy(1, 0), candy(1, 1)};
    const sugar::Vec2 start = master->getPosition();

    ASSERT_TRUE(board->dropCandies());
    EXPECT_EQ(candy(1, 0), parts[0]);
    EXPECT_EQ(candy(1, 1), parts[1]);
    EXPECT_EQ(candy(2, 0), parts[2]);
    EXPECT_EQ(candy(2, 1), parts[3]);
    EXPECT_EQ(master->getRow(), 1);
    for (CandySprite* part : parts) EXPECT_EQ(part->getState(), STATE_MOVING);
    runSeconds(1.0f);
    EXPECT_TRUE(board->checkQuiet());
    EXPECT_NEAR(master->getPosition().x, start.x, 0.01f);
    EXPECT_NEAR(master->getPosition().y, start.y - board->getCellSize().height, 0.01f);

    ASSERT_TRUE(loadBoard("gravity/drop_bigcup.txt", 1));
    CandySprite* top = candy(0, 0);
    board->dropCandies();
    EXPECT_EQ(candy(0, 0), top);
    EXPECT_EQ(candy(2, 0), nullptr);
}

// Rows 4-6 only: the refill covers the whole box of enabled cells, wherever it starts.
TEST_F(DropFallTest, BoardStartingLowDownRefillsItsLastRow) {
    ASSERT_TRUE(loadBoard("gravity/drop_low_board.txt"));
    ASSERT_EQ(board->minRow, 4);
    CandySprite* above = candy(5, 0);
    ASSERT_TRUE(board->dropCandies());
    EXPECT_EQ(candy(6, 0), above);
    runSeconds(1.0f);
    for (int row = 4; row <= 6; ++row) EXPECT_NE(candy(row, 0), nullptr) << "row " << row;
    EXPECT_FALSE(board->dropCandies());
}

// Walks that come back to a cell they left. Board 0: two cells fed from each other, one piece.
// Board 1: four empty cells whose gravities run in a ring. Board 2: a warp exit above its own
// entrance.
TEST_F(DropFallTest, CirclingLayoutsEndEveryWalkAndEveryRefill) {
    ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", 0));
    CandySprite* piece = candy(5, 4);
    ASSERT_NE(piece, nullptr);
    board->dropCandies();
    EXPECT_TRUE((candy(5, 3) == piece) != (candy(5, 4) == piece));
    EXPECT_EQ(piece, board->getCandy(piece->getRow(), piece->getCol()));

    ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", 1));
    bool blocked = false;
    EXPECT_EQ(board->queryStraightDrop(0, 0, blocked), nullptr);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(board->dropCandies());

    ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", 2));
    piece = candy(3, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(board->dropCandies()) << "a piece that could only go round stays on the entrance";
    EXPECT_EQ(piece, board->getCandy(piece->getRow(), piece->getCol()));
    int pieces = 0;
    for (int row = 0; row < 4; ++row) pieces += candy(row, 0) != nullptr;
    EXPECT_EQ(pieces, 1);
    pro::List<Cell*> cells;
    board->findTargets(cells, false);  // the drop target's walk up the chain ends too
    EXPECT_EQ(cells.count, 4);
}

// A piece between squares that feed each other, or on a warp entrance below its own exit, could
// only go round: it stays where it is and the board comes to rest (board 0: (5,3) and (5,4) feed
// each other; board 2: column 0 from a warp exit at (0,0) down to its entrance at (3,0)).
TEST_F(DropFallTest, APieceThatCouldOnlyGoRoundStaysAndTheBoardRests) {
    struct Case {
        int board;
        IntVec2 piece;
    } cases[] = {{0, {5, 4}}, {2, {3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", c.board));
        CandySprite* piece = candy(c.piece.x, c.piece.y);
        ASSERT_NE(piece, nullptr);
        for (int call = 0; call < 3; ++call) {
            board->dropCandies();
            runSeconds(1.0f);
        }
        EXPECT_EQ(candy(c.piece.x, c.piece.y), piece);
        EXPECT_EQ(piece->getState(), STATE_IDLE);
        EXPECT_TRUE(piece->getPath().isEmpty());
        EXPECT_TRUE(board->checkQuiet());
        EXPECT_FALSE(board->dropCandies());
    }
}

// Board 3: a ring closed by two diagonal slides. The warp exit (0,0) falls into (1,0); (2,1) and
// (3,2) have walls above them and slide their pieces in from the upper left; (3,2) is the warp's
// entrance. Three pieces on four squares: every refill only moves the hole on, and no single
// take goes round, so the pieces would run round the ring for ever, one step per landing. Each
// goes round once at most, then the board rests.
TEST_F(DropFallTest, PiecesSlidingRoundARingStopOnceTheyComeBackAndTheBoardRests) {
    ASSERT_TRUE(loadBoard("gravity/drop_circling.txt", 3));
    const IntVec2 ring[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    constexpr int kCalls = 40;
    int moving = 0;
    while (moving < kCalls && board->dropCandies()) {
        ++moving;
        runSeconds(1.0f);
    }
    EXPECT_LT(moving, kCalls) << "the pieces are still going round";
    EXPECT_GE(moving, 1) << "the hole at the warp exit is filled at first";
    // Each call takes some piece one square on, and each of the three leaves each of the four
    // squares at most once.
    EXPECT_LE(moving, 3 * 4) << "more than one round";
    EXPECT_TRUE(board->checkQuiet());
    EXPECT_FALSE(board->dropCandies());
    int pieces = 0;
    for (const IntVec2& pos : ring) {
        CandySprite* piece = candy(pos.x, pos.y);
        if (!piece) continue;
        ++pieces;
        EXPECT_EQ(piece->getPos(), pos);
        EXPECT_EQ(piece->getState(), STATE_IDLE);
    }
    EXPECT_EQ(pieces, 3);
}

// A settling piece (just formed or placed) that a refill would take once it stands idle is
// gravity still to come; a settling piece that nothing waits for, or an idle one, is not.
TEST_F(DropFallTest, SettlingPieceThatAHoleWaitsForIsGravityStillToCome) {
    struct Case {
        const char* why;
        const char* fixture;
        int board;
        std::vector<IntVec2> settling;
        bool expected;
    } cases[] = {
        {"over a hole, through a pass-through cell", "gravity/drop_pass_through.txt", 0, {{0, 0}}, true},
        {"over a wall: the hole below has its own source", "gravity/drop_pass_through.txt", 0, {{0, 2}}, false},
        {"nothing settles", "gravity/drop_pass_through.txt", 0, {}, false},
        {"beside a hole under a stone", "gravity/drop_diagonal.txt", 0, {{1, 0}, {1, 2}}, true},
        {"on the entrance of an empty warp exit", "gravity/drop_warp.txt", 0, {{3, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(loadBoard(c.fixture, c.board));
        for (const IntVec2& pos : c.settling) {
            ASSERT_NE(candy(pos.x, pos.y), nullptr);
            candy(pos.x, pos.y)->setState(STATE_SETTLING);
        }
        EXPECT_TRUE(board->checkQuiet()) << "a settling piece stands";
        EXPECT_EQ(board->hasFallsAfterSettling(), c.expected);
        for (const IntVec2& pos : c.settling) candy(pos.x, pos.y)->setState(STATE_IDLE);
        EXPECT_FALSE(board->hasFallsAfterSettling());
    }
}

// A level without colours: the spawn sources make nothing, so the spawn squares simply stay
// empty and nothing else moves.
TEST_F(DropFallTest, SpawnSquaresOfALevelWithoutColoursStayEmpty) {
    ASSERT_TRUE(loadBoard("boards/no_colors.txt"));
    ASSERT_TRUE(cell(0, 0)->_isSpawnCell);
    EXPECT_FALSE(board->dropCandies());
    EXPECT_FALSE(board->dropCandies());
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) EXPECT_EQ(candy(row, col), nullptr) << row << "," << col;
    }
    EXPECT_TRUE(board->checkQuiet());
}

}  // namespace
