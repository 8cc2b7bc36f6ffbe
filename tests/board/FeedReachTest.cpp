// The board's feed reach: which squares a square may be fed from, along source sides and warp
// entrances. It must hold every square the refill's round-trip walk can reach (the walk is
// skipped for the others), and it must follow a cell the board grows into.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;
using test_support::BoardFixture;

class FeedReachTest : public BoardFixture {
protected:
    bool mayFeed(const IntVec2& from, const IntVec2& target) {
        return board->mayBeFedThrough(cell(from.x, from.y), cell(target.x, target.y));
    }
};

TEST_F(FeedReachTest, ChainsUpTheGravityAndThroughWarpsAreReachedAndNothingElse) {
    struct Case {
        const char* fixture;
        int board;
        IntVec2 from;
        IntVec2 target;
        bool reached;
    };
    // drop_circling: board 0, (5,3) and (5,4) feed each other; board 2, a warp exit (0,0) above
    // its own entrance (3,0); board 3, a ring closed by diagonal slides, which are no feeds.
    const Case cases[] = {
        {"match/lines.txt", 0, {3, 2}, {2, 2}, true},   // up the column
        {"match/lines.txt", 0, {3, 2}, {0, 2}, true},   // to its top
        {"match/lines.txt", 0, {2, 2}, {3, 2}, false},  // down: where the pieces go, not come from
        {"match/lines.txt", 0, {3, 2}, {2, 3}, false},  // the next column
        {"match/lines.txt", 0, {3, 2}, {3, 2}, false},  // a column does not feed itself
        {"gravity/drop_circling.txt", 0, {5, 4}, {5, 3}, true},
        {"gravity/drop_circling.txt", 0, {5, 3}, {5, 4}, true},
        {"gravity/drop_circling.txt", 0, {5, 3}, {5, 3}, true},  // round and back
        {"gravity/drop_circling.txt", 2, {3, 0}, {0, 0}, true},  // the entrance, up to the exit
        {"gravity/drop_circling.txt", 2, {0, 0}, {3, 0}, true},  // the exit, through its entrance
        {"gravity/drop_circling.txt", 3, {1, 0}, {3, 2}, true},  // through the warp
        {"gravity/drop_circling.txt", 3, {1, 0}, {2, 1}, false},  // only a slide leads there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " board " + std::to_string(c.board) + " from " +
                     std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.target.x) +
                     "," + std::to_string(c.target.y));
        ASSERT_TRUE(loadBoard(c.fixture, c.board));
        EXPECT_EQ(mayFeed(c.from, c.target), c.reached);
    }
}

TEST_F(FeedReachTest, ACellTheBoardGrowsIntoJoinsTheChain) {
    // expand.txt: (2, 4) may grow down into the disabled (3, 4), which takes its gravity: pieces
    // come from the left there.
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    cell(3, 4)->gravity = pro::DIR_NONE;  // a missing cell with no side to be fed from
    board->noteCellChange(cell(3, 4));
    ASSERT_EQ(cell(2, 4)->gravity, pro::DIR_LEFT);
    ASSERT_FALSE(mayFeed({3, 4}, {3, 3}));
    ASSERT_TRUE(cell(2, 4)->processExpand());
    EXPECT_TRUE(mayFeed({3, 4}, {3, 3}));
}

}  // namespace
