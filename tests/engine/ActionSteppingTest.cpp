// The cheap paths of action stepping give what the plain ones gave: channel rounding equals the
// library's rounding, spawns wider than one word of finished flags end and restart right, and the
// action manager's index keeps finding the targets that stay while many others leave at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

std::uint8_t libraryChannel(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value);
    return static_cast<std::uint8_t>(std::lround(clamped));
}

TEST(RoundedChannel, EqualsTheLibraryRoundingAroundEveryHalfAndWhole) {
    // The values next to each half and each whole number are where a rounding shortcut slips
    // (adding 0.5 first, for example, turns 0.49999997 into 1).
    for (int k = -2; k <= 257; ++k) {
        for (float centre : {static_cast<float>(k), static_cast<float>(k) + 0.5f}) {
            float v = centre;
            for (int i = 0; i < 8; ++i) v = std::nextafter(v, -1000.0f);
            for (int i = 0; i < 17; ++i, v = std::nextafter(v, 1000.0f)) {
                ASSERT_EQ(roundedChannel(v), libraryChannel(v)) << "value " << v;
            }
        }
    }
}

TEST(RoundedChannel, EqualsTheLibraryRoundingOnAFineSweepAndAtTheExtremes) {
    for (int i = 0; i <= 300000; ++i) {
        const float v = -10.0f + static_cast<float>(i) * (275.0f / 300000.0f);
        ASSERT_EQ(roundedChannel(v), libraryChannel(v)) << "value " << v;
    }
    for (float v : {0.0f, -0.0f, 255.0f, 254.5f, 1e-30f, -1e30f, 1e30f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()}) {
        EXPECT_EQ(roundedChannel(v), libraryChannel(v)) << "value " << v;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(roundedChannel(nan), libraryChannel(nan));
}

class ActionStepping : public ::testing::Test {
public:
    void SetUp() override {
        scene = driver.runScene();
        node = Node::create();
        scene->addChild(node);
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    RefPtr<Node> node;
};

// A spawn of `count` children; child i calls back once after (i % 7 + 1) frames and records
// the frame count it saw (the count goes up after the frame's actions, so the n-th frame from
// now sees now + n - 1).
RefPtr<Spawn> wideSpawn(std::size_t count, HeadlessDriver& driver, std::vector<std::vector<std::uint64_t>>& ran) {
    ran.assign(count, {});
    ActionList children;
    for (std::size_t i = 0; i < count; ++i) {
        const float seconds = static_cast<float>(i % 7 + 1) / 60.0f;
        children.push_back(Sequence::create(DelayTime::create(seconds), CallFunc::create([&ran, &driver, i] {
                                                ran[i].push_back(driver.frames());
                                            })));
    }
    return Spawn::createWithList(std::move(children));
}

TEST_F(ActionStepping, ASpawnWiderThanOneWordRunsEveryChildOnceOnItsFrame) {
    for (std::size_t count : {63u, 64u, 65u, 130u}) {
        std::vector<std::vector<std::uint64_t>> ran;
        const std::uint64_t start = driver.frames();
        node->runAction(wideSpawn(count, driver, ran));
        driver.step(7);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << count << " children: the longest takes 7 frames";
        driver.step(5);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(ran[i], (std::vector<std::uint64_t>{start + i % 7})) << count << " children, child " << i;
        }
    }
}

TEST_F(ActionStepping, ARepeatedWideSpawnStartsEveryChildAfreshEachRound) {
    std::vector<std::vector<std::uint64_t>> ran;
    const std::uint64_t start = driver.frames();
    node->runAction(Repeat::create(wideSpawn(100, driver, ran), 3));
    driver.step(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    for (std::size_t i = 0; i < 100; ++i) {
        const std::uint64_t d = i % 7;  // the frame is d + 1 from the round's start
        // Each round lasts 7 frames, the longest child.
        ASSERT_EQ(ran[i], (std::vector<std::uint64_t>{start + d, start + 7 + d, start + 14 + d})) << "child " << i;
    }
}

// Counts how often it is stepped and stopped.
class CountingDelay : public ActionInterval {
public:
    static RefPtr<CountingDelay> create(float seconds) {
        auto action = make<CountingDelay>();
        action->initWithDuration(seconds);
        return action;
    }
    void step(float dt) override {
        ++steps;
        ActionInterval::step(dt);
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    RefPtr<FiniteTimeAction> clone() const override { return create(duration_); }
    int steps = 0;
    int stops = 0;
};

TEST_F(ActionStepping, AFinishedChildOfAWideSpawnIsNeitherSteppedNorStoppedAgain) {
    std::vector<RefPtr<CountingDelay>> children;
    ActionList list;
    for (int i = 0; i < 100; ++i) {
        children.push_back(CountingDelay::create(static_cast<float>(i % 5 + 1) / 60.0f));
        list.push_back(children.back());
    }
    node->runAction(Spawn::createWithList(std::move(list)));
    driver.step(3);
    node->stopAllActions();  // children of 1 to 3 frames are done by now, the others are stopped
    driver.step(5);
    for (int i = 0; i < 100; ++i) {
        const int frames = i % 5 + 1;
        EXPECT_EQ(children[i]->steps, frames < 3 ? frames : 3) << "child " << i;
        EXPECT_EQ(children[i]->stops, 1) << "child " << i;
        EXPECT_EQ(children[i]->isDone(), frames <= 3) << "child " << i;
    }
}

TEST_F(ActionStepping, StoppingAWideSpawnMidwayStopsOnlyTheUnfinishedChildren) {
    std::vector<std::vector<std::uint64_t>> ran;
    node->runAction(wideSpawn(100, driver, ran));
    driver.step(3);
    node->stopAllActions();
    driver.step(10);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(ran[i].size(), i % 7 + 1 <= 3 ? 1u : 0u) << "child " << i;
    }
}

// Many targets with actions of different lengths: those whose actions end leave together in the
// same frame, and every target that stays must still be found with its own actions.
TEST_F(ActionStepping, TargetsThatStayAreFoundAfterManyLeaveInOneFrame) {
    constexpr int kNodes = 60;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        // Every third node keeps a long action; the others end together after 5 frames.
        auto action = DelayTime::create(i % 3 == 0 ? 1.0f : 5.0f / 60.0f);
        action->setTag(i);
        n->runAction(action);
        nodes.push_back(n);
    }
    driver.step(4);
    for (int i = 0; i < kNodes; ++i) ASSERT_NE(nodes[i]->getActionByTag(i), nullptr) << "node " << i;
    const unsigned countBefore = nodes[1]->getReferenceCount();
    driver.step(1);
    for (int i = 0; i < kNodes; ++i) {
        const bool stays = i % 3 == 0;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), stays ? 1u : 0u) << "node " << i;
        EXPECT_EQ(nodes[i]->getActionByTag(i) != nullptr, stays) << "node " << i;
    }
    EXPECT_EQ(nodes[1]->getReferenceCount(), countBefore - 1) << "a target without actions is no longer retained";

    // New actions on targets that left, and on fresh ones, are found and stepped again.
    std::vector<int> fired(kNodes, 0);
    for (int i = 1; i < kNodes; i += 3) {
        nodes[i]->runAction(Sequence::create(DelayTime::create(2.0f / 60.0f), CallFunc::create([&fired, i] { ++fired[i]; })));
    }
    auto fresh = Node::create();
    scene->addChild(fresh);
    fresh->runAction(MoveBy::create(2.0f / 60.0f, Vec2(6, 0)));
    driver.step(2);
    for (int i = 0; i < kNodes; ++i) EXPECT_EQ(fired[i], i % 3 == 1 ? 1 : 0) << "node " << i;
    EXPECT_EQ(fresh->getPosition(), Vec2(6, 0));
    for (int i = 0; i < kNodes; i += 3) EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 1u) << "node " << i;
}

// An action stepped by the manager may remove itself (and its target's other actions) in its own
// step; the manager must not touch the freed action afterwards (the sanitizers check this).
TEST_F(ActionStepping, AnActionThatEndsItsTargetInItsOwnStepIsNotTouchedAfterwards) {
    std::vector<std::string> order;
    for (int round = 0; round < 3; ++round) {
        auto victim = Node::create();
        scene->addChild(victim);
        Node* raw = victim.get();
        victim->runAction(Sequence::create(CallFunc::create([&order, raw] {
                                               order.push_back("first");
                                               raw->removeFromParent();
                                           }),
                                           CallFunc::create([&order] { order.push_back("never"); })));
        victim->runAction(CallFunc::create([&order] { order.push_back("second"); }));
        victim = nullptr;
        driver.step(2);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "first"}));
}

// Targets step in the order of their first action however their neighbours leave: at the front,
// in the middle, at the end, several at once, or one removed by a later target's step, and
// targets that come back go to the end.
TEST_F(ActionStepping, TargetsKeepTheirStepOrderWhereverOthersLeave) {
    constexpr int kNodes = 8;
    struct Case {
        const char* name;
        std::vector<int> leaveFirst;   // stopped between frames
        std::vector<int> leaveSecond;  // stopped by node 7's step in the next frame
    };
    const std::vector<Case> cases = {
        {"front", {0}, {1}},
        {"middle", {3}, {5}},
        {"end", {7}, {}},
        {"several", {0, 2, 6}, {1, 4}},
        {"all but the last", {0, 1, 2, 3, 4, 5, 6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> stepped;
        std::vector<RefPtr<Node>> nodes;
        for (int i = 0; i < kNodes; ++i) {
            auto n = Node::create();
            scene->addChild(n);
            nodes.push_back(n);
        }
        for (int i = 0; i < kNodes; ++i) {
            auto tick = CallFunc::create([&stepped, &nodes, &c, i, calls = 0]() mutable {
                stepped.push_back(i);
                // Node 7, on its second call, stops the others' actions while the pass runs.
                if (i == kNodes - 1 && ++calls == 2) {
                    for (int j : c.leaveSecond) nodes[j]->stopAllActions();
                }
            });
            nodes[i]->runAction(RepeatForever::create(tick));
        }
        driver.step(1);
        std::vector<int> all(kNodes);
        for (int i = 0; i < kNodes; ++i) all[i] = i;
        EXPECT_EQ(stepped, all);

        for (int j : c.leaveFirst) nodes[j]->stopAllActions();
        stepped.clear();
        driver.step(1);
        std::vector<int> expected;
        for (int i = 0; i < kNodes; ++i) {
            const bool gone = std::find(c.leaveFirst.begin(), c.leaveFirst.end(), i) != c.leaveFirst.end();
            if (!gone) expected.push_back(i);
        }
        // Those stopped by node 7 had their turn already in this frame (they come before it).
        EXPECT_EQ(stepped, expected);

        stepped.clear();
        driver.step(1);
        std::vector<int> remaining;
        for (int i : expected) {
            if (std::find(c.leaveSecond.begin(), c.leaveSecond.end(), i) == c.leaveSecond.end()) remaining.push_back(i);
        }
        EXPECT_EQ(stepped, remaining);

        // A target that left and comes back steps after all that stayed.
        const int back = c.leaveFirst.front();
        nodes[back]->runAction(RepeatForever::create(CallFunc::create([&stepped, back] { stepped.push_back(back); })));
        stepped.clear();
        driver.step(1);
        remaining.push_back(back);
        EXPECT_EQ(stepped, remaining);
        for (auto& n : nodes) n->removeFromParent();
    }
}

// A new action on a paused target that already has actions stays paused with them, and both
// run once the target is back.
TEST_F(ActionStepping, ANewActionOnAPausedTargetWaitsWithItsOthers) {
    std::vector<std::string> log;
    node->runAction(RepeatForever::create(CallFunc::create([&log] { log.push_back("old"); })));
    driver.step(1);
    node->removeFromParent(false);  // off the scene: paused, actions kept
    node->runAction(RepeatForever::create(CallFunc::create([&log] { log.push_back("new"); })));
    driver.step(3);
    EXPECT_EQ(log, std::vector<std::string>{"old"});
    scene->addChild(node);
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "old", "new"}));
    node->pause();
    node->runAction(RepeatForever::create(CallFunc::create([&log] { log.push_back("third"); })));
    driver.step(2);
    EXPECT_EQ(log.size(), 3u);
    node->resume();
    driver.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "old", "new", "old", "new", "third"}));
}

}  // namespace
