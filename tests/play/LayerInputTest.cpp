// Touch input on the real layer: a drag of half a cell swaps at once, a refused swap costs no
// move, a scoring move is priced and counted as one turn, touches off the board are ignored,
// and the double tap on a tap-explodable piece.
#include <gtest/gtest.h>

#include <vector>

#include "candy/kinds/ColorCandySprite.h"
#include "support/LayerFixture.h"

namespace play_test {
namespace {

class LayerInputTest : public LayerFixture {
protected:
    // Score increments as the level receives them (one per score label).
    std::vector<int> scoreSteps;

    void recordScoreSteps() {
        level.onScoreChanged = [this, last = level.score](int score) mutable {
            scoreSteps.push_back(score - last);
            last = score;
        };
    }
};

// The swap of (2,1) down lines up the three reds of row 2: each red is priced at
// 600 + 10 x the cascade count, the move is one turn, and the layer waits for input again.
TEST_F(LayerInputTest, ScoringMoveIsPricedAndCountsOneTurn) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    recordScoreSteps();

    drag(IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(waitForInput());

    ASSERT_GE(scoreSteps.size(), 3u);
    EXPECT_EQ(scoreSteps[0], 610);
    EXPECT_EQ(scoreSteps[1], 610);
    EXPECT_EQ(scoreSteps[2], 610);
    EXPECT_EQ(level.remaining, 9);
    EXPECT_EQ(layer->turnCount, 1);
    // The reds have reached the target bar (cascades may have added more).
    EXPECT_LE(level.targets[0].remaining, 27);
    EXPECT_EQ(layer->getPlayState(), MatchGameLayer::PLAY_RUNNING);
}

// Swapping (0,0) with its right neighbour makes no line: the pieces go and come back, no move
// is used and no turn starts.
TEST_F(LayerInputTest, RefusedSwapCostsNoMove) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    CandySprite* left = candy(0, 0);
    CandySprite* right = candy(0, 1);
    const std::string before = snapshot();

    drag(IntVec2(0, 0), pro::DIR_RIGHT);
    driver.step(2);
    EXPECT_GT(board()->_busyCount, 0) << "the refused swap is being shown";
    ASSERT_TRUE(waitForInput());

    EXPECT_EQ(candy(0, 0), left);
    EXPECT_EQ(candy(0, 1), right);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(layer->turnCount, 0);
    EXPECT_FALSE(layer->newTurnPending);
}

// Half a cell of drag is a swap, made while the finger is still down; anything shorter is a tap.
TEST_F(LayerInputTest, HalfCellDragSwapsShorterDragTaps) {
    struct Case {
        float cells;
        bool swaps;
    };
    for (const Case& c : {Case{0.45f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.cells);
        ASSERT_TRUE(loadLevel("open_board.txt"));
        ASSERT_TRUE(startPlay());
        CandySprite* moved = candy(2, 1);

        const sugar::Vec2 start = cellWorld(IntVec2(2, 1));
        const sugar::Vec2 end = start - sugar::Vec2(0.0f, layer->getCellSize().width * c.cells);
        driver.touchBegan(0, start);
        driver.touchMoved(0, end);
        driver.step(1);
        // The finger has not lifted yet.
        EXPECT_EQ(layer->newTurnPending, c.swaps);
        driver.touchEnded(0, end);
        ASSERT_TRUE(waitForInput());
        EXPECT_EQ(level.remaining, c.swaps ? 9 : 10);
        EXPECT_EQ(candy(2, 1) == moved, !c.swaps);

        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
    }
}

// Touches outside the grid, on a missing square or during the intro change nothing.
TEST_F(LayerInputTest, TouchesOffTheBoardAreIgnored) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    layer->startLevel([] { clearGameState(); });
    const std::string atStart = snapshot();
    drag(IntVec2(2, 1), pro::DIR_DOWN);  // during the intro
    ASSERT_TRUE(waitForInput());
    EXPECT_EQ(snapshot(), atStart);

    for (const IntVec2& cell : {IntVec2(-1, 2), IntVec2(2, 5), IntVec2(7, 0), IntVec2(2, 9)}) {
        SCOPED_TRACE(::testing::Message() << cell.x << "," << cell.y);
        drag(cell, pro::DIR_UP);
        driver.step(2);
        EXPECT_TRUE(layer->isWaitingForInput());
        EXPECT_EQ(snapshot(), atStart);
    }
}

// A candy that a double tap sets off.
class TapCandy : public ColorCandySprite {
public:
    bool isSinglyExplodable() const override { return true; }
};

// A single tap on a tap-explodable piece does nothing; a tap on another piece in between starts
// the count again; the second tap in a row on it sets it off and uses a turn.
TEST_F(LayerInputTest, DoubleTapSetsOffTapExplodablePiece) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    const IntVec2 cell(4, 4);
    CandySprite* plain = candy(cell.x, cell.y);
    CandyKind kind = plain->getKind();
    plain->destroyImmediately(true, true);
    // Holds the one reference a pooled piece holds: the board hands it to the pool like any piece.
    TapCandy* tapCandy = sugar::make<TapCandy>().detach();
    ASSERT_TRUE(tapCandy->initWithKind(kind, board()));
    board()->setCandy(cell.x, cell.y, tapCandy);
    tapCandy->setRowCol(cell.x, cell.y);
    layer->addChildCandy(cell.x, cell.y, tapCandy, board());
    ASSERT_TRUE(waitForInput());

    tap(cell);
    driver.step(2);
    EXPECT_EQ(candy(cell.x, cell.y), tapCandy);
    EXPECT_EQ(layer->lastTappedCandy, tapCandy);

    tap(IntVec2(0, 0));  // another piece: the count starts again
    driver.step(2);
    EXPECT_EQ(layer->lastTappedCandy, nullptr);
    tap(cell);
    driver.step(2);
    EXPECT_EQ(candy(cell.x, cell.y), tapCandy);
    EXPECT_FALSE(layer->newTurnPending);

    tap(cell);
    EXPECT_TRUE(layer->newTurnPending);
    ASSERT_TRUE(waitForInput());
    EXPECT_NE(candy(cell.x, cell.y), tapCandy);
    EXPECT_EQ(level.remaining, 9);
    EXPECT_EQ(layer->turnCount, 1);
}

// Until the board carries the booster rules, a booster the scene offers is refused on an idle
// board and costs nothing: no turn is pending, nothing changes, and input stays open.
// A booster is taken only while the scene is choosing its target, on a live piece of the
// current board, one at a time; a refused use changes nothing and never calls its follow-up.
TEST_F(LayerInputTest, BoostersAreRefusedOutsideTheirTargetChoiceAndCostNothing) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    const std::string before = snapshot();
    for (BoosterType type : {BOOSTER_HAMMER, BOOSTER_CROSS, BOOSTER_BOMB, BOOSTER_RAINBOW}) {
        EXPECT_TRUE(layer->canUseBooster(type)) << type << ": the board is idle and quiet";
        bool done = false;
        layer->boosterSelecting = false;
        EXPECT_FALSE(layer->useBooster(type, candy(2, 2), nullptr, [&done] { done = true; })) << type;
        layer->boosterSelecting = true;
        EXPECT_FALSE(layer->useBooster(type, nullptr, nullptr, [&done] { done = true; })) << type;
        layer->boosterSelecting = false;
        EXPECT_FALSE(done) << type;
        EXPECT_FALSE(layer->boosterActive) << type;
        EXPECT_FALSE(layer->newTurnPending) << type;
    }
    driver.step(30);
    EXPECT_TRUE(layer->isWaitingForInput());
    EXPECT_EQ(snapshot(), before);

    // One booster at a time: a second press while the first one works is refused.
    bool first = false;
    bool second = false;
    layer->boosterSelecting = true;
    EXPECT_TRUE(layer->useBooster(BOOSTER_HAMMER, candy(2, 2), nullptr, [&first] { first = true; }));
    EXPECT_FALSE(layer->canUseBooster(BOOSTER_HAMMER));
    EXPECT_FALSE(layer->useBooster(BOOSTER_HAMMER, candy(3, 3), nullptr, [&second] { second = true; }));
    layer->boosterSelecting = false;
    ASSERT_TRUE(waitForInput());
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace play_test
