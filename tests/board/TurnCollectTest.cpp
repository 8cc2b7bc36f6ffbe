// The busy-frame and new-turn hooks on fixture boards: drops collected at exits (not under a
// cover), lamp sets collected together, lava spreading to a plain candy first, the
// board-bound targets that let the layer move on, and the target scores (also on a ring).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"
#include "pro/Math.h"

namespace {

using test_support::BoardFixture;

class TurnCollectTest : public BoardFixture {};

// (3,0): a drop on an exit; (3,2): a drop on an exit under a tied cover. The level wants 2 drops.
TEST_F(TurnCollectTest, DropOnAnExitIsCollectedUnlessACoverHoldsIt) {
    ASSERT_TRUE(loadBoard("gravity/turn_exits.txt"));
    CandySprite* free = candy(3, 0);
    CandySprite* held = candy(3, 2);
    ASSERT_EQ(free->getType(), CandyType::DROP);
    ASSERT_EQ(held->getType(), CandyType::DROP);
    ASSERT_EQ(level.targets[0].remaining, 2);

    EXPECT_TRUE(board->onUpdate());
    EXPECT_EQ(candy(3, 0), nullptr);
    EXPECT_EQ(candy(3, 2), held);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 45), 1);

    runSeconds(1.5f);  // the drop flies to the target bar and counts when it arrives
    EXPECT_EQ(level.targets[0].remaining, 1);
    EXPECT_FALSE(board->onUpdate());  // nothing left to collect
    EXPECT_EQ(candy(3, 2), held);
}

// Three lamps; board 0: two are lit, board 1: all three are lit.
TEST_F(TurnCollectTest, LampsAreCollectedTogetherOnceTheLastIsLit) {
    const int lampCells[3][2] = {{0, 0}, {0, 2}, {2, 1}};

    ASSERT_TRUE(loadBoard("gravity/turn_lamps.txt", 0));
    EXPECT_FALSE(board->onUpdate());
    for (const auto& at : lampCells) EXPECT_TRUE(candy(at[0], at[1])->isAlive());
    EXPECT_TRUE(host->labels.empty());

    ASSERT_TRUE(loadBoard("gravity/turn_lamps.txt", 1));
    EXPECT_FALSE(board->onUpdate());  // a lamp set is not an exit collection
    for (const auto& at : lampCells) EXPECT_FALSE(candy(at[0], at[1])->isAlive());
    ASSERT_EQ(host->labels.size(), 3u);
    for (const auto& label : host->labels) EXPECT_EQ(label.points, 600);
    runSeconds(1.5f);
    for (const auto& at : lampCells) EXPECT_EQ(candy(at[0], at[1]), nullptr);
}

// Lava at (1,1) with a line piece, a bomb and a plane beside it and one plain candy below it.
TEST_F(TurnCollectTest, LavaSpreadsToThePlainCandyWhateverTheDraw) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(loadBoard("gravity/turn_lava.txt", 0));
        const int lavaTarget = level.targets[0].remaining;
        pro::Math::seed(seed);
        board->onNewTurnStart();
        ASSERT_NE(candy(2, 1), nullptr);
        EXPECT_EQ(candy(2, 1)->getType(), CandyType::LAVA) << "seed " << seed;
        EXPECT_EQ(candy(0, 1)->getType(), CandyType::HORIZONTAL);
        EXPECT_EQ(candy(1, 0)->getType(), CandyType::BOMB);
        EXPECT_EQ(candy(1, 2)->getType(), CandyType::PLANE);
        EXPECT_EQ(level.targets[0].remaining, lavaTarget + 1);
    }
}

// The plain candy below the lava is tied: only one of the specials may become lava.
TEST_F(TurnCollectTest, LavaNeverSpreadsUnderACover) {
    ASSERT_TRUE(loadBoard("gravity/turn_lava.txt", 1));
    board->onNewTurnStart();
    EXPECT_EQ(candy(2, 1)->getType(), CandyType::COLOR);
    int lava = 0;
    for (const auto& at : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2}}) {
        lava += candy(at.first, at.second)->getType() == CandyType::LAVA;
    }
    EXPECT_EQ(lava, 1);
}

TEST_F(TurnCollectTest, LavaWaitsWhileTheGravityArrowsShow) {
    ASSERT_TRUE(loadBoard("gravity/turn_lava.txt", 0));
    host->gravityMapShown = true;
    board->onNewTurnStart();
    EXPECT_EQ(candy(2, 1)->getType(), CandyType::COLOR);
}

struct TargetCase {
    const char* fixture;
    int boardIndex;
    bool done;
};

class TurnTargetTest : public BoardFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TurnTargetTest, BoardBoundTargetsAreDoneOnThisBoard) {
    ASSERT_TRUE(loadBoard(GetParam().fixture, GetParam().boardIndex));
    EXPECT_EQ(board->hasNoTarget(), GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(
    TurnBoardTargets, TurnTargetTest,
    ::testing::Values(
        // Tiles: three tiled cells and a stone, which cannot carry a floor.
        TargetCase{"gravity/turn_tiles.txt", 0, true},
        // Tiles: one plain cell still without its tile.
        TargetCase{"gravity/turn_tiles.txt", 1, false},
        // Only a colour target: nothing bound to this board.
        TargetCase{"gravity/turn_colour_target.txt", 0, false},
        // Drops still on the board.
        TargetCase{"gravity/turn_exits.txt", 0, false},
        // Lamps still on the board.
        TargetCase{"gravity/turn_lamps.txt", 1, false}));

TEST_F(TurnCollectTest, DropTargetIsDoneOnceTheLastDropHasLeft) {
    ASSERT_TRUE(loadBoard("gravity/turn_exits.txt"));
    candy(3, 2)->destroyImmediately(true, true);
    EXPECT_FALSE(board->hasNoTarget());  // the other drop still stands on its exit
    board->onUpdate();
    EXPECT_TRUE(board->hasNoTarget());
}

// Target scores: a dark lamp is worth more than a lit one, both more than a plain candy the
// lamp target does not want; a covered drop scores for the drop target by its cover alone.
TEST_F(TurnCollectTest, TargetScoresRateHowMuchAHitHelps) {
    ASSERT_TRUE(loadBoard("gravity/turn_lamps.txt", 0));
    pro::List<Cell*> cells;
    board->findTargets(cells, false);
    EXPECT_EQ(cells.count, 9);
    EXPECT_FLOAT_EQ(cell(2, 1)->_targetScore, 1.2f);  // dark: 1.1, and not a plain or special piece
    EXPECT_FLOAT_EQ(cell(0, 0)->_targetScore, 1.1f);
    EXPECT_FLOAT_EQ(cell(1, 1)->_targetScore, 0.0f);

    ASSERT_TRUE(loadBoard("gravity/turn_exits.txt"));
    board->findTargets(cells, false);
    EXPECT_FLOAT_EQ(cell(3, 2)->_targetScore, 1.5f);
    EXPECT_FLOAT_EQ(cell(2, 0)->_targetScore, 0.0f);  // nothing falls through it to the exit
}

// Four squares whose gravities run in a ring, a candy standing on (0,0). Board 0: a drop
// stands on the ring too, so it falls through (0,0) once that is cleared; board 1: nothing but
// the candy, whose walk comes round to its own square and ends there.
TEST_F(TurnCollectTest, TargetWalkOnARingEndsAndFindsOnlyWhatFallsThrough) {
    struct Case {
        int board;
        float candyScore;
    } cases[] = {{0, 1.0f}, {1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(loadBoard("gravity/targets_ring.txt", c.board));
        ASSERT_NE(candy(0, 0), nullptr);
        ASSERT_TRUE(candy(0, 0)->isStanding());
        pro::List<Cell*> cells;
        board->findTargets(cells, false);
        EXPECT_EQ(cells.count, 4);
        EXPECT_FLOAT_EQ(cell(0, 0)->_targetScore, c.candyScore);
        EXPECT_FLOAT_EQ(cell(0, 1)->_targetScore, 0.0f);
        EXPECT_FLOAT_EQ(cell(1, 0)->_targetScore, 0.0f);
    }
}

TEST_F(TurnCollectTest, QuietOnlyWhileEveryMiddlePieceStands) {
    ASSERT_TRUE(loadBoard("gravity/turn_lamps.txt", 0));
    EXPECT_TRUE(board->checkQuiet());
    candy(1, 1)->setState(STATE_MOVING);
    EXPECT_FALSE(board->checkQuiet());
    candy(1, 1)->setState(STATE_SETTLING);
    EXPECT_TRUE(board->checkQuiet());
    candy(1, 1)->setState(STATE_DYING);
    EXPECT_FALSE(board->checkQuiet());
    candy(1, 1)->setState(STATE_IDLE);
}

}  // namespace
