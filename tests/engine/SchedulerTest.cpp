// The scheduler: update order, keyed timers that replace each other, repeat and delay, pause,
// changes made from inside callbacks, and functions posted to the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scene = driver.runScene(); }

    RefPtr<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

class Updater : public Node {
public:
    Updater(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void update(float) override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationOrder) {
    struct Entry {
        const char* name;
        int priority;
    };
    const Entry entries[] = {{"b0", 0}, {"c5", 5}, {"a-3", -3}, {"d0", 0}, {"e5", 5}, {"f-3", -3}};
    std::vector<RefPtr<Updater>> nodes;
    for (const Entry& e : entries) {
        auto n = make<Updater>(log, e.name);
        scene->addChild(n);
        n->scheduleUpdateWithPriority(e.priority);
        nodes.push_back(n);
    }
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a-3", "f-3", "b0", "d0", "c5", "e5"}));
}

TEST_F(SchedulerTest, ScheduleOnceWithAUsedKeyReplacesTheEarlierOne) {
    auto n = addNode();
    n->scheduleOnce([&](float) { log.push_back("first"); }, 0.1f, "k");
    n->scheduleOnce([&](float) { log.push_back("second"); }, 0.2f, "k");
    n->scheduleOnce([&](float) { log.push_back("other"); }, 0.1f, "other");
    driver.step(6);
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    driver.step(6);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "second"}));
    driver.step(30);
    EXPECT_EQ(log.size(), 2u) << "a once-timer runs once";
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST_F(SchedulerTest, SameKeyOnAnotherTargetIsAnotherTimer) {
    auto a = addNode();
    auto b = addNode();
    a->scheduleOnce([&](float) { log.push_back("a"); }, 0.0f, "k");
    b->scheduleOnce([&](float) { log.push_back("b"); }, 0.0f, "k");
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    auto n = addNode();
    std::vector<std::uint64_t> frames;
    // First call after 0.5 s, then every 0.25 s, two repeats: the 30th, 45th and 60th frame.
    n->schedule([&](float) { frames.push_back(driver.frames()); }, 0.25f, 2, 0.5f, "t");
    driver.step(120);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, EveryFrameTimerAndUnscheduleFromItsOwnCallback) {
    auto n = addNode();
    int calls = 0;
    n->schedule(
        [&](float) {
            if (++calls == 3) n->unschedule("tick");
        },
        "tick");
    driver.step(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ACallbackCanRescheduleItsOwnKey) {
    auto n = addNode();
    std::vector<std::uint64_t> frames;
    std::function<void(float)> again = [&](float) {
        frames.push_back(driver.frames());
        if (frames.size() < 3) n->scheduleOnce(again, 0.1f, "k");
    };
    n->scheduleOnce(again, 0.1f, "k");
    driver.step(60);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{6, 12, 18}));
}

TEST_F(SchedulerTest, RemovingANodeFromACallbackStopsItsOtherTimersAtOnce) {
    auto victim = addNode();
    auto killer = addNode();
    Node* raw = victim.get();
    killer->scheduleOnce([&](float) { raw->removeFromParent(); }, 0.0f, "kill");
    victim->scheduleOnce([&](float) { log.push_back("stale"); }, 0.0f, "late");
    victim->scheduleUpdate();
    victim = nullptr;  // only the scene holds it now: removal destroys it mid-tick
    driver.step(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, APausedTargetStandsStillAndResumesWhereItWas) {
    auto n = addNode();
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.5f, "k");
    driver.step(20);
    n->pause();
    driver.step(100);
    EXPECT_EQ(calls, 0);
    n->resume();
    driver.step(9);
    EXPECT_EQ(calls, 0);
    driver.step(1);
    EXPECT_EQ(calls, 1) << "20 + 10 unpaused frames make the 0.5 s";
}

TEST_F(SchedulerTest, NonNodeTargetsUseTheSchedulerDirectly) {
    Scheduler& s = *driver.director().getScheduler();
    int owner = 0;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &owner, 0.0f, false, "k");
    driver.step(2);
    s.pauseTarget(&owner);
    driver.step(2);
    s.resumeTarget(&owner);
    driver.step(1);
    s.unscheduleAllForTarget(&owner);
    driver.step(2);
    EXPECT_EQ(calls, 3);
}

// The scheduler counts the entries of each target to skip unscheduling targets without any; the
// count must follow timers that end by themselves, die while the scheduler ticks, replace each
// other or are added from a callback, so that unscheduling still finds every one that is left.
TEST_F(SchedulerTest, UnschedulingATargetFindsEveryTimerLeftAfterOthersCameAndWent) {
    Scheduler& s = *driver.director().getScheduler();
    int owner = 0;
    int other = 0;
    int late = 0;
    int calls = 0;
    s.scheduleOnce([&](float) { ++calls; }, &owner, 0.0f, false, "once");  // ends by itself
    s.schedule([&](float) { ++calls; }, &owner, 0.0f, false, "a");
    s.schedule([&](float) { ++calls; }, &owner, 0.0f, false, "a");  // replaces the first "a"
    s.schedule(
        [&](float) {
            // While ticking: one of owner's timers dies and another is added.
            s.unschedule("a", &owner);
            s.schedule([&](float) { ++late; }, &owner, 0.0f, false, "b");
            s.unschedule("tick", &other);
        },
        &other, 0.0f, false, "tick");
    driver.step(1);
    EXPECT_EQ(calls, 2);  // "once" and the second "a" ran; "b" waits for the next frame
    driver.step(1);
    EXPECT_EQ(late, 1);
    s.unscheduleAllForTarget(&owner);
    driver.step(3);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(calls, 2);
    // Scheduling again after everything went works as the first time did.
    s.schedule([&](float) { ++calls; }, &owner, 0.0f, false, "a");
    driver.step(1);
    s.unscheduleAllForTarget(&owner);
    driver.step(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, AFunctionPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::vector<int> order;
    std::thread worker([&] {
        runOnMainThread([&] {
            ranOn = std::this_thread::get_id();
            order.push_back(1);
        });
        runOnMainThread([&] { order.push_back(2); });
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";
    driver.step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, AFunctionPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    std::vector<std::uint64_t> frames;
    runOnMainThread([&] {
        frames.push_back(driver.frames());
        runOnMainThread([&] { frames.push_back(driver.frames()); });
    });
    driver.step(2);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, PostedFunctionsRunBeforeTimersAndActionsOfTheFrame) {
    auto n = addNode();
    n->scheduleOnce([&](float) { log.push_back("timer"); }, 0.0f, "k");
    runOnMainThread([&] { log.push_back("posted"); });
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer"}));
}

}  // namespace
