// The movement record of a piece: how steps merge, and the actions and durations they become.
#include <gtest/gtest.h>

#include <cmath>

#include "candy/CandyPath.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

namespace {


TEST(CandyPathTest, StepsOfTheSameKindMerge) {
    CandyPath path;
    // Both delays land in one step, 0.1 + 0.2 = 0.3 s, so the count stays at one.
    path.addDelay(0.1f);
    path.addDelay(0.2f);
    ASSERT_EQ(path.getStepCount(), 1);
    EXPECT_FLOAT_EQ(path.getStep(0).payload.seconds, 0.3f);

    // The delay before it is of another kind, so the first move opens step 1. The second runs in
    // the same direction and adds its distance, 1 + 2 = 3.
    path.addMove(1, 0, 0);
    path.addMove(2, 0, 0);
    ASSERT_EQ(path.getStepCount(), 2);
    EXPECT_EQ(path.getStep(1).payload.move.direction, pro::DIR_DOWN);
    EXPECT_EQ(path.getStep(1).payload.move.distance, 3);

    path.addMove(0, 1, 0);
    ASSERT_EQ(path.getStepCount(), 3) << "a turn starts a new move";
    EXPECT_EQ(path.getStep(2).payload.move.direction, pro::DIR_RIGHT);

    // The zero offset is dropped even though the caller's value, 5, differs from that of the moves
    // before it.
    path.addMove(0, 0, 5);
    EXPECT_EQ(path.getStepCount(), 3) << "no move for no offset";

    // One warp adds two steps, the way out and then the way in, which takes the count from 3 to 5.
    // The extra entry for (6, 7) then follows a HOLE_IN directly and is dropped, so the last step
    // still holds row 4 in its payload and column 5 in its value.
    path.addHole(4, 5, pro::DIR_UP, pro::DIR_LEFT);
    path.addStep(CandyPath::STEP::makeHoleIn(pro::DIR_DOWN, 6, 7));
    ASSERT_EQ(path.getStepCount(), 5) << "a second warp entry in a row is dropped";
    EXPECT_EQ(path.getStep(3).kind, CandyPath::HOLE_OUT);
    EXPECT_EQ(path.getStep(4).kind, CandyPath::HOLE_IN);
    EXPECT_EQ(path.getStep(4).payload.hole.row, 4);
    EXPECT_EQ(path.getStep(4).value, 5);
}

TEST(CandyPathTest, DiagonalMovesCombineTheirDirectionsAndKeepTheCallersValue) {
    const struct {
        int dRow, dCol, direction, distance;
    } cases[] = {
        {1, 1, pro::DIR_DOWN | pro::DIR_RIGHT, 1}, {1, -1, pro::DIR_DOWN | pro::DIR_LEFT, 1},
        {-1, 1, pro::DIR_UP | pro::DIR_RIGHT, 1},  {0, -3, pro::DIR_LEFT, 3},
        {-2, 0, pro::DIR_UP, 2},
    };
    for (const auto& c : cases) {
        CandyPath path;
        // Each case has its own path, so no move can merge into the one of the case before. The -1
        // must come back untouched from the step's value.
        path.addMove(c.dRow, c.dCol, -1);
        ASSERT_EQ(path.getStepCount(), 1);
        EXPECT_EQ(path.getStep(0).payload.move.direction, c.direction);
        EXPECT_EQ(path.getStep(0).payload.move.distance, c.distance);
        EXPECT_EQ(path.getStep(0).value, -1);
    }
}

TEST(CandyPathTest, AddPathMergesAcrossAndCopyToReplaces) {
    CandyPath first;
    first.addMove(1, 0, 0);
    CandyPath second;
    second.addMove(2, 0, 0);
    second.addDelay(0.5f);
    // The first step of the added path meets a move in the same direction, so the two join as 1 +
    // 2 = 3 cells. The delay is then appended, which gives two steps rather than three.
    first.addPath(second);
    ASSERT_EQ(first.getStepCount(), 2);
    EXPECT_EQ(first.getStep(0).payload.move.distance, 3);

    CandyPath copy;
    // The copy starts with a step of its own, a 2 s delay. If copyTo appended instead of
    // replacing, the count below would be 3 and step 0 would be a delay.
    copy.addDelay(1.0f);
    copy.addDelay(1.0f);
    first.copyTo(copy);
    ASSERT_EQ(copy.getStepCount(), 2);
    EXPECT_EQ(copy.getStep(0).kind, CandyPath::MOVE);
    EXPECT_FLOAT_EQ(copy.getStep(1).payload.seconds, 0.5f);
    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
}

// A move of d cells lasts sqrt(d) x 0.12 s, 1.3 times that on a diagonal; warp slides last 0.06 s.
TEST(CandyPathTest, ActionsLastWhatTheStepsSay) {
    // Traced for two cases: nine cells take 3 x 0.12 = 0.36 s, and one diagonal cell takes 1.3 x
    // 0.12 = 0.156 s.
    const struct {
        int dRow, dCol;
        float seconds;
    } cases[] = {{4, 0, 0.24f}, {1, 1, 0.156f}, {1, 0, 0.12f}, {0, -9, 0.36f}};
    for (const auto& c : cases) {
        CandyPath path;
        path.addMove(c.dRow, c.dCol, 0);
        sugar::ActionList actions;
        path.makeAction(actions, nullptr);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_NEAR(actions[0]->getDuration(), c.seconds, 1e-5f) << c.dRow << "," << c.dCol;
    }

    CandyPath path;
    path.addDelay(0.24f);
    // The delay becomes one action and the warp becomes two, one slide out and one slide in, hence
    // three actions.
    path.addHole(3, 3, pro::DIR_UP, pro::DIR_UP);
    sugar::ActionList actions;
    path.makeAction(actions, nullptr);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_NEAR(actions[0]->getDuration(), 0.24f, 1e-6f);
    EXPECT_NEAR(actions[1]->getDuration(), 0.06f, 1e-6f);
    EXPECT_NEAR(actions[2]->getDuration(), 0.06f, 1e-6f);
}

// Screen y grows upwards while rows grow downwards: a fall of two rows moves 150 units down.
TEST(CandyPathTest, MovesRunInScreenDirections) {
    auto node = sugar::Node::create();
    CandyPath path;
    path.addMove(2, 0, 0);
    path.addMove(0, -1, 0);
    sugar::ActionList actions;
    path.makeAction(actions, nullptr);
    auto sequence = sugar::Sequence::createWithList(actions);
    sequence->startWithTarget(node.get());
    // The two moves last about 0.17 + 0.12 = 0.29 s, well inside 60 frames. The limit ends the
    // loop if the sequence does not finish, and the check after it then fails.
    for (int frame = 0; frame < 60 && !sequence->isDone(); ++frame) sequence->step(1.0f / 60.0f);
    EXPECT_TRUE(sequence->isDone());
    // A cell is 75 units wide: one column to the left gives x = -75, and two rows down give y =
    // -150.
    EXPECT_NEAR(node->getPositionX(), -75.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -150.0f, 1e-3f);
}

}  // namespace
