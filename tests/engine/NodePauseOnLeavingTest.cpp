// What a node's actions and timers do across leaving and entering the scene when the node had
// none before: work added off the scene waits for it, work of a node paused on purpose waits for
// its resume, and a node that comes and goes without work of its own leaves none behind.
#include <gtest/gtest.h>

#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

class NodePauseOnLeaving : public ::testing::Test {
public:
    void SetUp() override { scene = driver.runScene(); }

    HeadlessDriver driver;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(NodePauseOnLeaving, WorkAddedWhileOffTheSceneWaitsUntilTheNodeIsBack) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
    RefPtr<Node> timerOnly = Node::create();  // a timer and nothing else
    parent->addChild(child);
    parent->addChild(timerOnly);
    // In and out of the scene, twice, cleaned up on the way out, without any work of its own.
    for (int round = 0; round < 2; ++round) {
        scene->addChild(parent);
        driver.step();
        parent->removeFromParent(true);
        driver.step();
    }
    int fired = 0;
    child->runAction(MoveBy::create(0.5f, Vec2(30.0f, 0.0f)));
    timerOnly->scheduleOnce([&](float) { ++fired; }, 0.1f, "later");
    driver.step(60);
    EXPECT_EQ(child->getPosition(), Vec2::ZERO) << "an action of a node off the scene waits";
    EXPECT_EQ(fired, 0) << "a timer of a node off the scene waits";
    scene->addChild(parent);
    driver.step(40);
    EXPECT_EQ(child->getPosition(), Vec2(30.0f, 0.0f));
    EXPECT_EQ(fired, 1);
    parent->removeFromParent(true);
}

TEST_F(NodePauseOnLeaving, ANodePausedOnPurposeBeforeItHadWorkKeepsItWaitingUntilResumed) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    driver.step();
    node->pause();
    int fired = 0;
    node->runAction(MoveBy::create(0.25f, Vec2(0.0f, 10.0f)));
    node->scheduleOnce([&](float) { ++fired; }, 0.05f, "later");
    driver.step(30);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(fired, 0);
    node->resume();
    driver.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(0.0f, 10.0f));
    EXPECT_EQ(fired, 1);

    // Paused on purpose while off the scene: entering the scene resumes it, as it always did.
    RefPtr<Node> other = Node::create();
    other->pause();
    other->runAction(MoveBy::create(0.25f, Vec2(5.0f, 0.0f)));
    scene->addChild(other);
    driver.step(30);
    EXPECT_EQ(other->getPosition(), Vec2(5.0f, 0.0f));
    node->removeFromParent(true);
    other->removeFromParent(true);
}

TEST_F(NodePauseOnLeaving, ANodeWithWorkStillPausesWhenItLeavesWithoutCleanup) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    driver.step(30);
    const Vec2 halfway = node->getPosition();
    EXPECT_GT(halfway.x, 0.0f);
    node->removeFromParent(false);  // kept for reuse: its action waits
    driver.step(30);
    EXPECT_EQ(node->getPosition(), halfway);
    scene->addChild(node);
    driver.step(40);
    EXPECT_EQ(node->getPosition(), Vec2(60.0f, 0.0f));
    node->removeFromParent(true);
}
