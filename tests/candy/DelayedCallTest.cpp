// The flat wait-then-call against the sequence of a delay and a call (or a removal) it stands
// for: the frame of the call, the leftover time, a call that stops its own action, and delays
// the delay action refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "candy/DelayedCall.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;

namespace {

// Delays the game uses (a burst, a piece's flight, a blast pause) and edge lengths.
const float kDelays[] = {0.1f, 1.0f, 0.5f, 0.35f, 1.0f / 60.0f, 0.0f, 2.0f / 60.0f, 0.0333333f, 7.25f};

std::uint64_t bits64(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

TEST(DelayedCallTest, CallsOnTheFrameOfTheNestedDelayAndCallWithTheSameLeftover) {
    std::mt19937 random(99u);
    int runs = 0;
    for (float delay : kDelays) {
        for (int kind = 0; kind < frame_times::kKinds; ++kind) {
            for (int variant = 0; variant < 4; ++variant) {
                const std::vector<float> dts = frame_times::make(kind, random, 600);
                std::size_t step = 0;
                std::size_t calledAt[2] = {0, 0};
                int calls[2] = {0, 0};
                RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                RefPtr<FiniteTimeAction> actions[2] = {
                    Sequence::create(DelayTime::create(delay), CallFunc::create([&] { ++calls[0], calledAt[0] = step; })),
                    DelayedCall::create(delay, [&] { ++calls[1], calledAt[1] = step; })};
                ASSERT_EQ(frame_times::bits(actions[0]->getDuration()), frame_times::bits(actions[1]->getDuration()));
                for (int i = 0; i < 2; ++i) actions[i]->startWithTarget(nodes[i].get());
                const std::string where = "delay " + std::to_string(delay) + " kind " + std::to_string(kind);
                for (; step < dts.size() && !actions[0]->isDone(); ++step) {
                    for (auto& a : actions) a->step(dts[step]);
                    ASSERT_EQ(calls[0], calls[1]) << where << " step " << step;
                    ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << where << " step " << step;
                    ASSERT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime()))
                        << where << " step " << step;
                }
                ASSERT_TRUE(actions[1]->isDone()) << where;
                EXPECT_EQ(calls[1], 1) << where;
                EXPECT_EQ(calledAt[0], calledAt[1]) << where;
                // Stepping on after the end calls nothing more.
                actions[1]->step(1.0f);
                EXPECT_EQ(calls[1], 1) << where;
                for (auto& a : actions) a->stop();
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(std::size(kDelays)) * frame_times::kKinds * 4);
}

TEST(DelayedCallTest, ARefusedDelayCallsOnTheFirstFrameAsTheSequenceWithoutItDoes) {
    const float refused[] = {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float delay : refused) {
        int calls[2] = {0, 0};
        RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
        // DelayTime::create refuses the delay and the sequence leaves the null out.
        RefPtr<FiniteTimeAction> actions[2] = {
            Sequence::create(DelayTime::create(delay), CallFunc::create([&] { ++calls[0]; })),
            DelayedCall::create(delay, [&] { ++calls[1]; })};
        ASSERT_TRUE(actions[1]);
        for (int i = 0; i < 2; ++i) {
            actions[i]->startWithTarget(nodes[i].get());
            actions[i]->step(0.02f);
        }
        EXPECT_EQ(calls[0], 1);
        EXPECT_EQ(calls[1], 1);
        EXPECT_TRUE(actions[1]->isDone());
        EXPECT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime()));
    }
}

// Through the action manager: a removal and a call that cleans up its own node leave on the same
// frame as the nested actions, and the removed nodes are off their parents, their actions stopped.
TEST(DelayedCallTest, RemovalsAndSelfStoppingCallsLeaveOnTheSameFrameAsTheNestedActions) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    RefPtr<Node> nodes[4] = {Node::create(), Node::create(), Node::create(), Node::create()};
    for (auto& n : nodes) scene->addChild(n);
    std::uint64_t gone[4] = {0, 0, 0, 0};
    nodes[0]->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    nodes[1]->runAction(DelayedCall::removal(0.1f));
    auto cleanUp = [&](int i) {
        return [&, i] {
            gone[i] = driver.frames();
            nodes[i]->removeFromParent(true);
        };
    };
    nodes[2]->runAction(Sequence::create(DelayTime::create(0.35f), CallFunc::create(cleanUp(2))));
    nodes[3]->runAction(DelayedCall::create(0.35f, cleanUp(3)));
    for (int f = 0; f < 40; ++f) {
        driver.step();
        for (int i = 0; i < 2; ++i) {
            if (!gone[i] && !nodes[i]->getParent()) gone[i] = driver.frames();
        }
        ASSERT_EQ(nodes[0]->getParent() == nullptr, nodes[1]->getParent() == nullptr) << "frame " << f;
        ASSERT_EQ(nodes[2]->getNumberOfRunningActions(), nodes[3]->getNumberOfRunningActions()) << "frame " << f;
    }
    EXPECT_EQ(gone[0], gone[1]);
    EXPECT_EQ(gone[2], gone[3]);
    EXPECT_NE(gone[1], 0u);
    EXPECT_NE(gone[3], 0u);
    EXPECT_LT(gone[1], gone[3]);
    for (auto& n : nodes) {
        EXPECT_EQ(n->getParent(), nullptr);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// A frame that ends a hair short of the delay (within the actions' tolerance) already ends it.
TEST(DelayedCallTest, AFrameWithinTheToleranceOfTheEndEndsTheDelayAsTheNestedOneDoes) {
    for (float delay : {0.5f, 0.1f, 1.0f}) {
        const float dts[] = {delay - 4e-7f, 0.01f};
        int calls[2] = {0, 0};
        RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
        RefPtr<FiniteTimeAction> actions[2] = {
            Sequence::create(DelayTime::create(delay), CallFunc::create([&] { ++calls[0]; })),
            DelayedCall::create(delay, [&] { ++calls[1]; })};
        for (int i = 0; i < 2; ++i) actions[i]->startWithTarget(nodes[i].get());
        for (int i = 0; i < 2; ++i) actions[i]->step(dts[0]);
        EXPECT_EQ(calls[0], 1) << delay;
        EXPECT_EQ(calls[1], 1) << delay;
        EXPECT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime())) << delay;
    }
}

// A call that stops its own action (its node cleaned up) leaves it without a target and not
// done; frames that still reach it, by hand or from a composite, never call a second time.
TEST(DelayedCallTest, ACallThatStopsItsActionIsMadeOnceHoweverOftenItIsSteppedAfter) {
    RefPtr<Node> node = Node::create();
    int calls = 0;
    RefPtr<DelayedCall> action;
    action = DelayedCall::create(0.05f, [&] {
        ++calls;
        action->stop();
    });
    ASSERT_TRUE(action);
    action->startWithTarget(node.get());
    for (int f = 0; f < 10; ++f) action->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(action->isDone());
    EXPECT_EQ(action->getTarget(), nullptr);
    // Started again, it waits and calls again, once.
    action->startWithTarget(node.get());
    for (int f = 0; f < 2; ++f) action->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    for (int f = 0; f < 10; ++f) action->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 2);
}
