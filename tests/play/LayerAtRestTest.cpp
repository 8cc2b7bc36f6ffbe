// The board the player gets is at rest: the turn does not end and no move is taken while a
// piece that has just been formed still settles over a hole it will fall into, a swap with an
// empty square never costs a move, and a level with squares whose pieces could only go round
// still comes to rest and plays.
#include <gtest/gtest.h>

#include "support/LayerFixture.h"

namespace play_test {
namespace {

class LayerAtRestTest : public LayerFixture {
protected:
    // The enabled empty squares of the current board, row-major.
    std::vector<IntVec2> holes() const {
        std::vector<IntVec2> out;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                const Cell* cell = board()->getCell(row, col);
                if (cell && cell->enabled && !candy(row, col)) out.emplace_back(row, col);
            }
        }
        return out;
    }

    // Drags a piece beside the hole into it; false when no piece stands beside it.
    bool dragIntoHole(const IntVec2& hole) {
        for (pro::Direction direction : pro::kDirections4) {
            const IntVec2 from = hole - pro::getDirectionOffset(direction);
            if (from.isOnGrid() && candy(from.x, from.y)) {
                drag(from, direction);
                return true;
            }
        }
        return false;
    }
};

// Swapping (2,1) left lines up four reds in column 0, which nothing refills: the line piece is
// formed on (2,0) and settles there for 0.3 s over the hole at (3,0), while nothing else moves.
// Until the layer waits, a finger keeps trying swaps.
TEST_F(LayerAtRestTest, TurnWaitsForAPieceSettlingOverAHole) {
    ASSERT_TRUE(loadLevel("settling_over_hole.txt"));
    ASSERT_TRUE(startPlay());
    const int movesBefore = level.remaining;
    drag(IntVec2(2, 1), pro::DIR_LEFT);
    ASSERT_TRUE(layer->newTurnPending) << "the four reds are a move";

    int frames = 0;
    while (!layer->isWaitingForInput() && frames < 600) {
        // While there are holes, a finger tries a swap into one and, every other frame, the
        // first swap that would score.
        const std::vector<IntVec2> empty = holes();
        IntVec2 cell;
        pro::Direction direction = pro::DIR_NONE;
        if (empty.empty()) {
            driver.step(1);
        } else if (frames % 2 == 1 && findLegalSwap(cell, direction)) {
            drag(cell, direction);
        } else if (!dragIntoHole(empty.back())) {
            driver.step(1);
        }
        ++frames;
        ASSERT_GE(level.remaining, movesBefore - 1) << "frame " << frames << "\n" << snapshot();
    }
    ASSERT_TRUE(layer->isWaitingForInput());
    const CandySprite* line = candy(3, 0);
    ASSERT_NE(line, nullptr) << snapshot();
    EXPECT_TRUE(line->getType() == CandyType::HORIZONTAL || line->getType() == CandyType::VERTICAL) << snapshot();
    EXPECT_EQ(line->getState(), STATE_IDLE);
    EXPECT_EQ(holes(), (std::vector<IntVec2>{{0, 0}, {1, 0}, {2, 0}})) << snapshot();
    EXPECT_FALSE(board()->hasFallsAfterSettling());
    EXPECT_EQ(level.remaining, movesBefore - 1);

    // At rest, a swap into one of the holes nothing refills is refused and costs nothing.
    for (const IntVec2& hole : holes()) {
        SCOPED_TRACE(testing::Message() << "hole " << hole.x << "," << hole.y);
        ASSERT_TRUE(dragIntoHole(hole));
        EXPECT_FALSE(layer->newTurnPending);
        ASSERT_TRUE(waitForInput());
        EXPECT_EQ(level.remaining, movesBefore - 1);
    }
}

// Row 6: two squares that feed each other, one piece between them; column 7: a warp exit above
// its own entrance, one piece on the entrance. Both pieces stay where they are, the level waits
// for its first move, and moves play.
TEST_F(LayerAtRestTest, LevelWithSquaresThatFeedEachOtherPlays) {
    ASSERT_TRUE(loadLevel("feeding_squares.txt"));
    const CandySprite* between = candy(6, 0);
    const CandySprite* onEntrance = candy(3, 7);
    ASSERT_NE(between, nullptr);
    ASSERT_NE(onEntrance, nullptr);
    ASSERT_TRUE(startPlay());
    EXPECT_EQ(candy(6, 0), between);
    EXPECT_EQ(candy(3, 7), onEntrance);

    for (int move = 0; move < 3; ++move) {
        SCOPED_TRACE(move);
        IntVec2 cell;
        pro::Direction direction = pro::DIR_NONE;
        ASSERT_TRUE(findLegalSwap(cell, direction));
        const int movesBefore = level.remaining;
        drag(cell, direction);
        ASSERT_TRUE(waitForInput()) << snapshot();
        EXPECT_EQ(level.remaining, movesBefore - 1);
    }
}

}  // namespace
}  // namespace play_test
