// The flat actions' move against MoveBy, frame by frame and bit for bit, while others move the
// node: offsets that pile up, offsets that cancel out to exactly zero again, and the signed
// zeros a shortcut on "nobody else moved" could get wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candy/FlatActionParts.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;
using frame_times::bits;

namespace {

// Another action putting the node somewhere before the move's step of frame `frame`: either
// by an offset from where it stands, or on an absolute point.
struct OtherMove {
    int frame;
    bool absolute;
    Vec2 value;
};

struct MoveCase {
    const char* name;
    Vec2 start;
    Vec2 delta;
    float seconds;
    std::vector<OtherMove> others;
};

const std::vector<MoveCase> kCases = {
    {"alone", {120.5f, 300.25f}, {0.0f, 78.0f}, 1.0f, {}},
    {"alone from negative zero", {-0.0f, 8.0f}, {-0.0f, 4.0f}, 0.5f, {}},
    {"offsets piling up", {10.0f, 20.0f}, {3.5f, -40.25f}, 0.7f, {{3, false, {0.75f, -2.5f}}, {9, false, {0.75f, -2.5f}}}},
    // The node is put back exactly where the move had it: the offset returns to zero, and the
    // move must then put the node on its own course again, signed zeros and all.
    {"offsets cancelling on negative zero", {-0.0f, 8.0f}, {-0.0f, 0.0f}, 0.5f,
     {{3, true, {0.5f, 8.0f}}, {6, true, {-0.0f, 8.0f}}}},
    {"offset back to zero", {8.0f, 8.0f}, {0.0f, 0.0f}, 0.25f, {{2, true, {8.5f, 8.0f}}, {5, true, {8.0f, 8.0f}}}},
    {"moved on the first frame", {1.0f, 2.0f}, {5.0f, 5.0f}, 0.2f, {{0, false, {-1.0f, 0.0f}}}},
    // Far from the point a move to a place is given: start + (point - start) misses the point.
    {"from far away", {1000.3f, 812.25f}, {-1000.2f, -811.55f}, 0.4f, {}},
};

// The point the moves to a place go to.
const Vec2 kPoint(0.1f, 0.7f);

}  // namespace

// By `delta` against MoveBy, or to a point against MoveTo, which ends exactly on the point it was
// given even where the start plus the way there rounds to another.
TEST(StackedMoveTest, EveryFrameMatchesMoveByAndMoveToBitForBitWhileOthersMoveTheNode) {
    for (const MoveCase& c : kCases) {
        for (bool toPoint : {false, true}) {
            for (int kind = 0; kind < frame_times::kKinds; ++kind) {
                std::mt19937 random(77u + static_cast<unsigned>(kind));
                const std::vector<float> dts = frame_times::make(kind, random, 120);
                RefPtr<Node> nested = Node::create();
                RefPtr<Node> flat = Node::create();
                nested->setPosition(c.start);
                flat->setPosition(c.start);
                const Vec2 point = kPoint;
                RefPtr<MoveBy> reference = toPoint ? RefPtr<MoveBy>(MoveTo::create(c.seconds, point))
                                                   : MoveBy::create(c.seconds, c.delta);
                ASSERT_TRUE(reference);
                reference->startWithTarget(nested.get());
                flat_action::StackedMove move;
                flat_action::PartClock clock;
                move.begin(*flat);
                const Vec2 delta = toPoint ? point - move.start : c.delta;
                const std::string where =
                    std::string(c.name) + (toPoint ? " to a point" : " by delta") + " kind " + std::to_string(kind);
                bool ended = false;
                for (int frame = 0; frame < static_cast<int>(dts.size()) && !ended; ++frame) {
                    for (const OtherMove& other : c.others) {
                        if (other.frame != frame) continue;
                        for (Node* node : {nested.get(), flat.get()}) {
                            node->setPosition(other.absolute ? other.value : node->getPosition() + other.value);
                        }
                    }
                    reference->step(dts[frame]);
                    ended = clock.advance(dts[frame], c.seconds);
                    const float t = ended ? 1.0f : clock.progress(c.seconds);
                    if (toPoint) {
                        move.applyTo(*flat, point, delta, t);
                    } else {
                        move.apply(*flat, delta, t);
                    }
                    ASSERT_EQ(bits(nested->getPositionX()), bits(flat->getPositionX())) << where << " frame " << frame;
                    ASSERT_EQ(bits(nested->getPositionY()), bits(flat->getPositionY())) << where << " frame " << frame;
                    ASSERT_EQ(reference->isDone(), ended) << where << " frame " << frame;
                }
                ASSERT_TRUE(ended) << where;
                // Alone, the move ends exactly on its point.
                if (c.others.empty() && toPoint) {
                    EXPECT_EQ(flat->getPosition(), point) << where;
                }
            }
        }
    }
}
