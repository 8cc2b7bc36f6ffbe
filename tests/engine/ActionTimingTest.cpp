// Actions end exactly on their duration, callbacks run once and in order, leftover frame time
// carries through sequences, and composite actions nest correctly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

// Runs engine actions on one node in a headless scene at 60 frames per second and checks the frame
// on which they end, the values they leave and the callbacks they fire. The fixture builds a fresh
// driver, scene and node for each test; a test then gives the node an action, steps whole frames
// and compares. Callbacks built with mark() append to the shared calls log, so one comparison with
// a Calls list checks order, count and timing together. Parameter tables reuse this path for
// composite actions, while the easing curves are mostly tested as plain functions without a scene.
class ActionTiming : public ::testing::Test {
public:
    void SetUp() override {
        scene = driver.runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // A callback that records its label and the frame it ran in (frames counted after SetUp).
    RefPtr<CallFunc> mark(const std::string& label) {
        // The label is copied into the callback, but the fixture is captured by pointer, so the
        // action must not run after the test ends. The frame is read when the callback runs, not
        // when it is made.
        return CallFunc::create([this, label] { calls.emplace_back(label, driver.frames() - startFrame); });
    }

    // Steps frames until the node has no running actions; returns that frame (0 = never, 600 max).
    std::uint64_t framesUntilIdle(int limit = 600) {
        // A frame is stepped before the check, so an action that ends in its very first step gives
        // 1, and so does a node that was idle already.
        for (int f = 1; f <= limit; ++f) {
            driver.step();
            if (node->getNumberOfRunningActions() == 0) return static_cast<std::uint64_t>(f);
        }
        return 0;
    }

    HeadlessDriver driver;
    // A plain pointer that adds no reference of its own.
    Scene* scene = nullptr;
    // Declared after the driver, so the node's reference is dropped before the driver is
    // destroyed.
    RefPtr<Node> node;
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    std::uint64_t startFrame = 0;  // during the first frame after SetUp, frames() is 1
};

using Calls = std::vector<std::pair<std::string, std::uint64_t>>;

TEST_F(ActionTiming, TwoHalfSecondMovesEndOnFrameSixtyWithExactEndValues) {
    node->setPosition(0.1f, 0.3f);
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100.7f, 0.3f)),
                                     MoveTo::create(0.5f, Vec2(100.7f, 200.9f)), mark("end")));
    driver.step(30);
    // The first move ends exactly on frame 30; the rest of that frame already went to the second.
    EXPECT_EQ(node->getPositionX(), 100.7f);
    // Thirty frames make up the whole 0.5 s, so only a rounding remainder can have reached the
    // second move; y may be off by a hair, hence the tolerance.
    EXPECT_NEAR(node->getPositionY(), 0.3f, 1e-4f);
    driver.step(29);
    // After 59 frames the second move is at 29/30 of its way, y near 194.2. x already matches, so
    // y alone makes the positions differ.
    EXPECT_NE(node->getPosition(), Vec2(100.7f, 200.9f));
    EXPECT_TRUE(calls.empty());
    driver.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(100.7f, 200.9f));
    EXPECT_EQ(calls, (Calls{{"end", 60}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantActionsInOneFrameRunInOrder) {
    // 0.1 s is 6 frames. The callbacks, the zero delay and Hide take no time, so a, b and c all
    // land on frame 6, and the last delay puts d on frame 12.
    node->runAction(Sequence::create(DelayTime::create(0.1f), mark("a"), mark("b"), DelayTime::create(0.0f),
                                     mark("c"), Hide::create(), DelayTime::create(0.1f), mark("d")));
    driver.step(12);
    EXPECT_EQ(calls, (Calls{{"a", 6}, {"b", 6}, {"c", 6}, {"d", 12}}));
    EXPECT_FALSE(node->isVisible());
}

struct CompositeCase {
    const char* name;
    // The action is built inside the running test, because its callbacks need that test's fixture
    // and the table is filled before any fixture exists.
    std::function<RefPtr<FiniteTimeAction>(ActionTiming&)> make;
    // The value framesUntilIdle() must return, counted from the runAction call.
    std::uint64_t doneFrame;
    Calls calls;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class ActionTimingTable : public ActionTiming, public ::testing::WithParamInterface<CompositeCase> {};

TEST_P(ActionTimingTable, EndsOnItsDurationAndCallsOnceInOrder) {
    const CompositeCase& c = GetParam();
    node->runAction(c.make(*this));
    EXPECT_EQ(framesUntilIdle(), c.doneFrame);
    EXPECT_EQ(calls, c.calls);
    // Half a second more would expose a callback that fires again or late, after the node has gone
    // idle.
    driver.step(30);
    EXPECT_EQ(calls, c.calls) << "nothing runs after the end";
}

// With 0 seconds both parts finish in one step, which the zero-duration cases below rely on.
RefPtr<FiniteTimeAction> callAfter(ActionTiming& t, float seconds, const char* label) {
    return Sequence::create(DelayTime::create(seconds), t.mark(label));
}

INSTANTIATE_TEST_SUITE_P(
    Composites, ActionTimingTable,
    ::testing::Values(
        CompositeCase{"delay", [](ActionTiming&) { return DelayTime::create(1.0f); }, 60, {}},
        CompositeCase{"thirds", [](ActionTiming& t) {
                          // A third of a second has no exact float value, yet three of them must
                          // still end on frame 60 and not slip to 61.
                          return Sequence::create(DelayTime::create(1.0f / 3), DelayTime::create(1.0f / 3),
                                                  DelayTime::create(1.0f / 3), callAfter(t, 0.0f, "end"));
                      }, 60, {{"end", 60}}},
        CompositeCase{"spawn", [](ActionTiming& t) {
                          // The spawn lasts as long as its longest child, 60 frames, while the
                          // shorter child calls back on frame 30.
                          return Spawn::create(MoveBy::create(1.0f, Vec2(10, 0)), callAfter(t, 0.5f, "half"),
                                               callAfter(t, 1.0f, "full"));
                      }, 60, {{"half", 30}, {"full", 60}}},
        CompositeCase{"repeat", [](ActionTiming& t) { return Repeat::create(callAfter(t, 0.25f, "r"), 4); },
                      60, {{"r", 15}, {"r", 30}, {"r", 45}, {"r", 60}}},
        CompositeCase{"nested", [](ActionTiming& t) {
                          // Three rounds of 10 frames end on frame 30. The spawn then takes its
                          // longer child's 15 frames, reaching 45, where "s" must come before
                          // "end" within the same frame.
                          return Sequence::create(Repeat::create(callAfter(t, 1.0f / 6, "r"), 3),
                                                  Spawn::create(DelayTime::create(0.1f), callAfter(t, 0.25f, "s")),
                                                  t.mark("end"));
                      }, 45, {{"r", 10}, {"r", 20}, {"r", 30}, {"s", 45}, {"end", 45}}},
        CompositeCase{"zero-duration repeat", [](ActionTiming& t) {
                          // Rounds without length do not wait for a new frame, so all three run in
                          // the first one.
                          return Repeat::create(callAfter(t, 0.0f, "z"), 3);
                      }, 1, {{"z", 1}, {"z", 1}, {"z", 1}}},
        CompositeCase{"empty sequence", [](ActionTiming&) { return Sequence::create(); }, 1, {}},
        // Durations that do not fall on frame ends: the time left over in a frame goes on to the
        // next action, so the sequence ends on the frame where the total is reached.
        CompositeCase{"leftover carried", [](ActionTiming& t) {
                          // 0.025 s is 1.5 frames. The first part is due at 1.5 and seen on frame
                          // 2; the half frame left over puts the second at 3.0. Without the carry
                          // it would come on frame 4.
                          return Sequence::create(callAfter(t, 0.025f, "a"), callAfter(t, 0.025f, "b"));
                      }, 3, {{"a", 2}, {"b", 3}}},
        CompositeCase{"leftover carried by repeat", [](ActionTiming& t) {
                          // The rounds are due at 1.5, 3, 4.5 and 6 frames, giving 2, 3, 5 and 6.
                          // Starting each round on a fresh frame would give 2, 4, 6 and 8.
                          return Repeat::create(callAfter(t, 0.025f, "r"), 4);
                      }, 6, {{"r", 2}, {"r", 3}, {"r", 5}, {"r", 6}}}),
    [](const ::testing::TestParamInfo<CompositeCase>& info) {
        // GoogleTest wants letters, digits and underscores in test names, so "zero-duration
        // repeat" becomes "zero_duration_repeat". Case names must stay distinct after this change.
        std::string n = info.param.name;
        for (char& ch : n) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST_F(ActionTiming, EasedSequenceReachesItsMiddleCallbackWhenEasedTimePassesHalf) {
    // sineOut(t) = 0.5 at t = 1/3: the callback runs on frame 20, once; the sequence still ends
    // on frame 60 at its exact end.
    node->runAction(EaseSineOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), mark("mid"),
                                                         MoveBy::create(0.5f, Vec2(10, 0)))));
    EXPECT_EQ(framesUntilIdle(), 60u);
    // An assert, because the next line reads the first entry and must not run on an empty log.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, 20u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
}

TEST_F(ActionTiming, RepeatForeverKeepsRunningAndCallsOncePerRound) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), mark("r"))));
    // A fixed number of frames, since framesUntilIdle() would run to its limit here and return 0.
    driver.step(60);
    EXPECT_EQ(calls, (Calls{{"r", 15}, {"r", 30}, {"r", 45}, {"r", 60}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, RepeatForeverOfAnInstantRunsOncePerFrame) {
    // An instant uses up no frame time, so repeating for as long as time is left would never leave
    // the first frame; the action has to stop after one round per step.
    node->runAction(RepeatForever::create(mark("i")));
    driver.step(3);
    EXPECT_EQ(calls, (Calls{{"i", 1}, {"i", 2}, {"i", 3}}));
}

TEST_F(ActionTiming, ZeroDurationMoveCompletesInItsFirstStep) {
    node->runAction(MoveTo::create(0.0f, Vec2(5, 6)));
    driver.step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RefusedDurationsGiveNull) {
    EXPECT_EQ(MoveTo::create(-1.0f, Vec2()), nullptr);
    // NaN fails every ordered comparison, so a check for negative seconds alone would let it
    // through.
    EXPECT_EQ(DelayTime::create(std::numeric_limits<float>::quiet_NaN()), nullptr);
    // Passing null on is harmless, so the result of a refused create can go straight into
    // runAction.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

TEST_F(ActionTiming, IntervalActionsReachTheirExactEndValues) {
    node->setScale(0.3f);
    node->setRotation(350.0f);
    node->setOpacity(10);
    node->runAction(Spawn::create(ScaleTo::create(0.7f, 1.7f, 0.9f), RotateTo::create(0.7f, 10.0f),
                                  FadeTo::create(0.7f, 201), TintTo::create(0.7f, Color3B(1, 2, 3))));
    // 0.7 s is 42 frames, so frame 41 is the last one before the end values.
    driver.step(41);
    EXPECT_NE(node->getScaleX(), 1.7f);
    driver.step(1);
    EXPECT_EQ(node->getScaleX(), 1.7f);
    EXPECT_EQ(node->getScaleY(), 0.9f);
    // The turn from 350 runs upward through 360, so adding up its steps would end at 370; the end
    // must be the requested 10 itself.
    EXPECT_EQ(node->getRotation(), 10.0f);
    EXPECT_EQ(node->getOpacity(), 201);
    EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
}

TEST_F(ActionTiming, RotateToTurnsTheShortWayRound) {
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    // The short way is +20 degrees, so halfway adds 10. The angle is not wrapped back to 0 while
    // the action runs.
    driver.step(30);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3f) << "350 -> 10 passes through 360, not 180";
}

TEST_F(ActionTiming, ConcurrentMovesAddUp) {
    node->setPosition(1, 2);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // From (1, 2) this is a shift of (0, 50). Halfway the two moves give x = 1 + 50 and y = 2 +
    // 25. At the end x is 101, not this move's own target of 1, because a move must keep what
    // another one added.
    node->runAction(MoveTo::create(1.0f, Vec2(1, 52)));
    driver.step(30);
    EXPECT_NEAR(node->getPositionX(), 51.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 27.0f, 1e-3f);
    driver.step(30);
    EXPECT_NEAR(node->getPositionX(), 101.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 52.0f, 1e-3f);
}

TEST_F(ActionTiming, ReverseUndoesAndCloneRepeats) {
    node->setPosition(10, 10);
    auto by = MoveBy::create(0.5f, Vec2(30, -20));
    // The original is never run itself; it only supplies three separate actions that go out, back
    // and out again.
    node->runAction(Sequence::create(by->clone(), by->reverse(), by->clone()));
    driver.step(60);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(10, 10), 1e-3f));
    driver.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(40, -10));
}

TEST_F(ActionTiming, BezierToEndsOnItsEndPoint) {
    node->setPosition(0.1f, 0.2f);
    // The end point comes first in the config, followed by the two control points.
    node->runAction(BezierTo::create(1.0f, BezierConfig{Vec2(300.3f, 100.7f), Vec2(0, 300), Vec2(300, 300)}));
    driver.step(30);
    // B(0.5) = 3/8 (c1 + c2) + 1/8 end, from the start.
    EXPECT_NEAR(node->getPositionX(), 0.1f + 0.375f * (-0.1f + 299.9f) + 0.125f * 300.2f, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), 0.2f + 0.375f * (299.8f + 299.8f) + 0.125f * 100.5f, 1e-2f);
    driver.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(300.3f, 100.7f));
}

TEST_F(ActionTiming, TagsFindAndStopActions) {
    auto a = DelayTime::create(1.0f);
    a->setTag(7);
    auto b = DelayTime::create(1.0f);
    b->setTag(8);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The refused action is b, still running after a was stopped by its tag.
    EXPECT_EQ(node->runAction(b), nullptr) << "a running action cannot run twice";
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, StoppingFromInsideACallbackEndsTheRestOfTheSequence) {
    // All three are due in the same step, so the sequence must notice in the middle of it that it
    // has been stopped, or "b" would still run.
    node->runAction(Sequence::create(mark("a"), CallFunc::create([this] { node->stopAllActions(); }), mark("b")));
    auto other = Node::create();
    scene->addChild(other);
    // The local reference keeps this node alive after it removes itself, so its parent and action
    // count can still be read below.
    other->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), mark("after-remove")));
    driver.step(10);
    EXPECT_EQ(calls, (Calls{{"a", 1}}));
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ACallbackMayDestroyANodeWhoseActionsComeLaterInThePass) {
    auto other = Node::create();
    scene->addChild(other);
    // The callback captures a plain pointer because a counted one would keep the node alive and
    // defeat the test.
    Node* raw = other.get();
    // node's actions come first in the pass (its first action is older), then other's.
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([raw] { raw->removeFromParent(); })));
    // Both delays end on frame 3, so this callback is due in the very pass in which its node is
    // removed.
    other->runAction(Sequence::create(DelayTime::create(0.05f), mark("stale")));
    other = nullptr;  // the scene and the action manager hold it now
    driver.step(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTiming, ActionRunFromAnActionCallbackStartsNextFrame) {
    // The outer callback runs on frame 6 and the inner delay counts frames 7 to 12. Stepping the
    // new action in frame 6 as well would make it end on frame 11.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
                                         node->runAction(Sequence::create(DelayTime::create(0.1f), mark("inner")));
                                     })));
    driver.step(12);
    EXPECT_EQ(calls, (Calls{{"inner", 12}})) << "six frames of its own after the frame it was started in";
}

TEST_F(ActionTiming, ActionsOfANodeOffTheRunningSceneWait) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, Vec2(9, 9)));
    // Longer than the whole 6-frame move, so any time counted while waiting would show in the
    // position.
    driver.step(10);
    EXPECT_EQ(loose->getPosition(), Vec2::ZERO);
    scene->addChild(loose);
    driver.step(6);
    EXPECT_EQ(loose->getPosition(), Vec2(9, 9));
}

// --- easing curves ---

struct CurveCase {
    const char* name;
    // A plain function pointer, so only curves without a rate fit here; those with one are tested
    // separately.
    float (*curve)(float);
    float atHalf;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class EasingCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurves, PassExactlyThroughTheEndsAndTheirKnownMiddle) {
    const CurveCase& c = GetParam();
    // The ends are compared exactly, since an eased action lands on its exact target only if the
    // curve gives exactly 1 there.
    EXPECT_EQ(c.curve(0.0f), 0.0f);
    EXPECT_EQ(c.curve(1.0f), 1.0f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
}

// Each in and out pair mirrors the other, so their middles add up to 1, as in 0.234375 + 0.765625,
// and the in-out curves pass through 0.5. The back curves leave the range 0 to 1 on purpose.
INSTANTIATE_TEST_SUITE_P(All, EasingCurves,
                         ::testing::Values(CurveCase{"linear", easing::linear, 0.5f},
                                           CurveCase{"sineIn", easing::sineIn, 0.29289322f},
                                           CurveCase{"sineOut", easing::sineOut, 0.70710678f},
                                           CurveCase{"sineInOut", easing::sineInOut, 0.5f},
                                           CurveCase{"backIn", easing::backIn, -0.0876975f},
                                           CurveCase{"backOut", easing::backOut, 1.0876975f},
                                           CurveCase{"backInOut", easing::backInOut, 0.5f},
                                           CurveCase{"bounceIn", easing::bounceIn, 0.234375f},
                                           CurveCase{"bounceOut", easing::bounceOut, 0.765625f},
                                           CurveCase{"bounceInOut", easing::bounceInOut, 0.5f},
                                           CurveCase{"quadIn", easing::quadIn, 0.25f},
                                           CurveCase{"quadOut", easing::quadOut, 0.75f},
                                           CurveCase{"quadInOut", easing::quadInOut, 0.5f}),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(EasingRates, PowerCurvesFollowTheirRate) {
    EXPECT_NEAR(easing::powerIn(0.5f, 3.0f), 0.125f, 1e-6f);
    // The out curve takes the root, 0.25^(1/2) = 0.5, not the mirrored power 1 - 0.75^2 = 0.4375.
    EXPECT_NEAR(easing::powerOut(0.25f, 2.0f), 0.5f, 1e-6f);
    // In the first half the time is doubled and the power halved: 0.5^2 / 2 = 0.125.
    EXPECT_NEAR(easing::powerInOut(0.25f, 2.0f), 0.125f, 1e-6f);
    EXPECT_EQ(easing::powerInOut(1.0f, 3.0f), 1.0f);
}

// The power curves are pinned at both ends for every rate, also where the formula itself is off
// there: at rate 0 the in-out curve is a flat 0.5 in between, and below 0 its power of zero is
// infinite.
TEST(EasingRates, PowerCurvesStartAndEndExactlyAtEveryRate) {
    using PowerCurve = float (*)(float, float);
    const std::pair<const char*, PowerCurve> curves[] = {
        {"powerIn", easing::powerIn}, {"powerOut", easing::powerOut}, {"powerInOut", easing::powerInOut}};
    // Rate 0 matters for powerIn too: pow(0, 0) is 1, so the plain power would start at the end.
    for (float rate : {-2.5f, -1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f}) {
        for (const auto& [name, curve] : curves) {
            EXPECT_EQ(curve(0.0f, rate), 0.0f) << name << " at rate " << rate;
            EXPECT_EQ(curve(1.0f, rate), 1.0f) << name << " at rate " << rate;
        }
    }
}

// An in-out ease at rate 0 or below still brings the move exactly onto its target.
TEST_F(ActionTiming, PowerInOutAtRateZeroOrBelowEndsOnItsTarget) {
    for (float rate : {0.0f, -1.0f}) {
        // Both rounds share the node, so the second must start from the origin again and not from
        // the target it has already reached.
        node->setPosition(0.0f, 0.0f);
        node->runAction(EaseInOut::create(MoveTo::create(0.5f, Vec2(300.3f, -20.7f)), rate));
        EXPECT_EQ(framesUntilIdle(), 30u) << rate;
        EXPECT_EQ(node->getPosition(), Vec2(300.3f, -20.7f)) << rate;
    }
}

TEST_F(ActionTiming, BackOutOvershootsThenSettlesOnTheExactEnd) {
    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(300.3f, 0))));
    float highest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        driver.step();
        // The overshoot lies between the start and the end, so the peak has to be gathered frame
        // by frame. Halfway the curve gives about 1.088, which puts x near 326.6.
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 300.3f);
    EXPECT_EQ(node->getPositionX(), 300.3f);
}

}  // namespace
