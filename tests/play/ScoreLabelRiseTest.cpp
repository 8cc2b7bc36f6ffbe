// The score label's own action against the nested actions it stands for, stepped side by side
// over many frame-time sequences: every position and opacity bit for bit, the frame of the end
// call, the leftover time, and the moves and fades others make meanwhile.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "play/ScoreLabelRise.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;
using frame_times::bits;

namespace {

// Runs a nest of small actions and one ScoreLabelRise on two matching nodes and demands the same
// result from both. A Timing feeds both: composite() builds the nest from it,
// ScoreLabelRise::create takes the same numbers, and a Side keeps one of the two actions with its
// node and a record of its end call. The first test steps both by hand with shared frame times,
// the second covers refused durations and copies, the third lets the engine run them so that the
// end call can remove its node mid-step. Where the two stand in an array, index 0 is the nest.
struct Timing {
    float rise;
    float hold;
    float fade;
    Vec2 delta;
};

// The label's own timing first, then shapes that end each branch first or at once.
const Timing kTimings[] = {
    {1.0f, 0.5f, 0.5f, {0.0f, 78.0f}},     {1.0f, 0.5f, 0.5f, {0.0f, 91.37f}},  {0.7f, 0.5f, 0.5f, {3.5f, -40.25f}},
    {1.0f, 0.2f, 0.3f, {0.0f, 100.0f}},    {0.5f, 0.0f, 0.5f, {0.1f, 0.3f}},    {0.5f, 0.5f, 0.0f, {-7.0f, 12.0f}},
    {0.0f, 0.25f, 0.25f, {0.0f, 50.0f}},   {0.0f, 0.0f, 0.0f, {1.0f, 1.0f}},     {0.35f, 0.4f, 0.45f, {0.0f, 64.0f}},
};

// The call follows the Spawn in the outer Sequence, so it waits for the longer of the two
// branches. With rise 0.7, hold 0.5 and fade 0.5 the move is over at 0.7 s, but the call comes at
// 1.0 s, when the fade is through.
RefPtr<FiniteTimeAction> composite(const Timing& t, std::function<void()> onEnd) {
    return Sequence::create(
        Spawn::create(EaseSineOut::create(MoveBy::create(t.rise, t.delta)),
                      Sequence::create(DelayTime::create(t.hold), FadeOut::create(t.fade))),
        CallFunc::create(std::move(onEnd)));
}

struct Side {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> node = Node::create();
    RefPtr<FiniteTimeAction> action;
    int calls = 0;
    // Index of the step during which the end call came. It is also 0 before any call, so it means
    // something only together with calls.
    std::size_t callStep = 0;
};

}  // namespace

TEST(ScoreLabelRiseTest, EveryValueAndTheEndFrameMatchTheNestedActionsBitForBit) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated. One
    // generator serves all runs in turn: a timing added in the middle changes the frame times of
    // those after it.
    std::mt19937 random(20261224u);
    int runs = 0;
    for (const Timing& timing : kTimings) {
        for (int kind = 0; kind < frame_times::kKinds; ++kind) {
            // The variants mix four conditions: odd ones dim the parent to 200, 1, 4 and 7 start
            // the node at 140, 4 and up are moved from outside, 6 and up also get their opacity
            // changed. Variant 7 has all four.
            for (int variant = 0; variant < 8; ++variant) {
                const std::vector<float> dts = frame_times::make(kind, random);
                Side sides[2];
                for (Side& s : sides) {
                    s.parent->setOpacity(variant % 2 ? 200 : 255);
                    s.parent->addChild(s.node);
                    s.node->setPosition(12.5f + static_cast<float>(variant), 301.75f);
                    s.node->setOpacity(variant % 3 == 1 ? 140 : 255);
                }
                // Declared outside the loop because both end calls hold a reference to it. The
                // loop raises it only after its body, so a call made inside step() records the
                // index of the step in progress.
                std::size_t stepIndex = 0;
                sides[0].action = composite(timing, [&s = sides[0], &stepIndex] { ++s.calls, s.callStep = stepIndex; });
                sides[1].action = ScoreLabelRise::create(timing.rise, timing.delta, timing.hold, timing.fade,
                                                         [&s = sides[1], &stepIndex] { ++s.calls, s.callStep = stepIndex; });
                ASSERT_TRUE(sides[1].action);
                ASSERT_EQ(bits(sides[0].action->getDuration()), bits(sides[1].action->getDuration()));
                // Position and opacity are set before this point, since the move is expected to
                // end at the starting position plus delta.
                for (Side& s : sides) s.action->startWithTarget(s.node.get());
                const std::string where = "timing " + std::to_string(&timing - kTimings) + " kind " +
                                          std::to_string(kind) + " variant " + std::to_string(variant);
                bool ended = false;
                for (stepIndex = 0; stepIndex < dts.size() && !ended; ++stepIndex) {
                    // Others move the label and change its opacity now and then; the move must
                    // carry their offset along and the fade start from what it finds.
                    if (variant >= 4 && stepIndex % 13 == 6) {
                        for (Side& s : sides) s.node->setPosition(s.node->getPosition() + Vec2(0.75f, -2.5f));
                    }
                    if (variant >= 6 && stepIndex % 9 == 4) {
                        // The value stays between 90 and 189, so the cast loses nothing; step 13,
                        // for example, sets 103. Both nodes are changed before either action
                        // steps, so they meet the same state.
                        for (Side& s : sides) s.node->setOpacity(static_cast<std::uint8_t>(90 + stepIndex % 100));
                    }
                    for (Side& s : sides) s.action->step(dts[stepIndex]);
                    const Node& a = *sides[0].node;
                    const Node& b = *sides[1].node;
                    ASSERT_EQ(bits(a.getPositionX()), bits(b.getPositionX())) << where << " step " << stepIndex;
                    ASSERT_EQ(bits(a.getPositionY()), bits(b.getPositionY())) << where << " step " << stepIndex;
                    ASSERT_EQ(a.getOpacity(), b.getOpacity()) << where << " step " << stepIndex;
                    ASSERT_EQ(a.getDisplayedOpacity(), b.getDisplayedOpacity()) << where << " step " << stepIndex;
                    ASSERT_EQ(sides[0].action->isDone(), sides[1].action->isDone()) << where << " step " << stepIndex;
                    ASSERT_EQ(sides[0].calls, sides[1].calls) << where << " step " << stepIndex;
                    // Asking one side is enough, as the assertion above has just shown that both
                    // agree.
                    ended = sides[0].action->isDone();
                }
                // Frame times that run out before the action is done would leave the end
                // unchecked, so that counts as a failure.
                ASSERT_TRUE(ended) << where;
                EXPECT_EQ(sides[1].calls, 1) << where;
                EXPECT_EQ(sides[0].callStep, sides[1].callStep) << where;
                // Compared as raw 64-bit patterns, which is stricter than ==: 0.0 and -0.0 would
                // differ here.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(sides[0].action->getSurplusTime()),
                          std::bit_cast<std::uint64_t>(sides[1].action->getSurplusTime()))
                    << where;
                // At the end the label stands on its end point (plus others' moves) and is clear.
                if (variant < 4) {
                    // Variant 2 with the first timing starts at (14.5, 301.75) and must end at
                    // (14.5, 379.75). Variants from 4 on are shifted by the outside moves and are
                    // only compared with the other side.
                    EXPECT_EQ(sides[1].node->getPosition(), Vec2(12.5f + static_cast<float>(variant), 301.75f) + timing.delta)
                        << where;
                }
                if (variant < 6) {
                    EXPECT_EQ(sides[1].node->getOpacity(), 0) << where;
                }
                // No action manager runs these actions, so the test has to stop them itself, just
                // as it started and stepped them.
                for (Side& s : sides) s.action->stop();
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(std::size(kTimings)) * frame_times::kKinds * 8);
}

TEST(ScoreLabelRiseTest, RefusesTheDurationsTheActionsItStandsForRefuse) {
    const Vec2 up(0.0f, 10.0f);
    // Each of the three calls spoils a different duration: a negative rise, a NaN hold, an
    // infinite fade. An empty result is the refusal.
    EXPECT_FALSE(ScoreLabelRise::create(-0.1f, up, 0.5f, 0.5f, nullptr));
    EXPECT_FALSE(ScoreLabelRise::create(1.0f, up, std::numeric_limits<float>::quiet_NaN(), 0.5f, nullptr));
    EXPECT_FALSE(ScoreLabelRise::create(1.0f, up, 0.5f, std::numeric_limits<float>::infinity(), nullptr));
    auto action = ScoreLabelRise::create(1.0f, up, 0.5f, 0.5f, nullptr);
    ASSERT_TRUE(action);
    // The rise lasts 1.0 s and hold plus fade 0.5 + 0.5 = 1.0 s, so both branches give the same
    // length.
    EXPECT_FLOAT_EQ(action->getDuration(), 1.0f);
    // A copy runs the same course on a node of its own.
    auto copy = action->clone();
    ASSERT_TRUE(copy);
    auto a = Node::create();
    auto b = Node::create();
    action->startWithTarget(a.get());
    copy->startWithTarget(b.get());
    // 45 frames are about 0.75 s of the 1 s course. The sine ease has then covered over nine
    // tenths of the 10 units, where an even move would be near 7.5, and the fade, which begins at
    // 0.5 s, is about half done. That is why y must exceed 9 and the opacity lie below 255 while
    // the action is not yet done.
    for (int i = 0; i < 45; ++i) {
        action->step(1.0f / 60.0f);
        copy->step(1.0f / 60.0f);
    }
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(a->getOpacity(), b->getOpacity());
    EXPECT_LT(a->getOpacity(), 255);
    EXPECT_GT(a->getPositionY(), 9.0f);
    EXPECT_FALSE(action->isDone());
}

// In the game the end call hands the label back to its pool, which takes it off its parent and
// stops its actions from inside the action's own step: both leave the manager on the same frame.
TEST(ScoreLabelRiseTest, AnEndCallThatRemovesTheLabelEndsItOnTheSameFrameAsTheNestedActions) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    const Timing timing = kTimings[0];
    std::uint64_t leftAt[2] = {0, 0};
    int calls[2] = {0, 0};
    // These references keep the nodes alive after the end call takes them off the scene, so the
    // loop can go on reading them.
    RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
    for (int i = 0; i < 2; ++i) {
        scene->addChild(nodes[i]);
        nodes[i]->setPosition(40.0f, 40.0f);
    }
    auto onEnd = [&](int i) {
        // The index is copied because the parameter is gone once onEnd returns; the rest is
        // captured by reference and belongs to the test body, which outlasts the calls.
        return [&, i] {
            ++calls[i];
            leftAt[i] = driver.frames();
            nodes[i]->removeFromParent(true);
        };
    };
    nodes[0]->runAction(composite(timing, onEnd(0)));
    nodes[1]->runAction(ScoreLabelRise::create(timing.rise, timing.delta, timing.hold, timing.fade, onEnd(1)));
    for (int f = 0; f < 90; ++f) {
        driver.step();
        // Checked on every frame, so an action that left the manager one frame early or late would
        // show here.
        ASSERT_EQ(nodes[0]->getNumberOfRunningActions(), nodes[1]->getNumberOfRunningActions()) << "frame " << f;
        ASSERT_EQ(nodes[0]->getPosition(), nodes[1]->getPosition()) << "frame " << f;
        ASSERT_EQ(nodes[0]->getOpacity(), nodes[1]->getOpacity()) << "frame " << f;
    }
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(leftAt[0], leftAt[1]);
    // Two end calls that never came would both leave 0 and still compare equal.
    EXPECT_NE(leftAt[1], 0u);
    EXPECT_EQ(nodes[1]->getParent(), nullptr);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0u);
}
