// Timelines of layout files: an animation ends exactly on its end frame and calls its
// last-frame callback once per pass (each loop when looping), speed scales the length,
// keyframes interpolate to exact end values, and the timeline stops with its node.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

class TimelineTest : public DisplayFixture {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests below can use
    // piece and candy without checking them again.
    void SetUp() override {
        DisplayFixture::SetUp();
        piece = LayoutNode::create("effect/test_piece.csb");
        ASSERT_TRUE(piece) << LayoutNode::getLastError();
        scene->addChild(piece);
        // This pointer is borrowed from the piece's tree and holds no reference. It must not be
        // used once the piece is gone or the child has been removed from it.
        candy = piece->getChildByName("candy");
        ASSERT_NE(candy, nullptr);
    }
    // Steps frames until the callback count changes; returns the frames stepped (or -1).
    int framesUntilCalled(const int& calls, int limit) {
        // The parameter is a reference to the counter the callback increments, and this copy is
        // the value to compare it with. Taken by value, the counter could never be seen to change.
        const int before = calls;
        for (int i = 1; i <= limit; ++i) {
            driver.step();
            // The count starts at 1, so a callback during the fifteenth step returns 15.
            if (calls != before) return i;
        }
        return -1;
    }

    // This reference keeps the layout alive while it is out of the scene. Tests about destruction
    // must clear it first.
    RefPtr<LayoutNode> piece;
    Node* candy = nullptr;
};

TEST_F(TimelineTest, AnimationEndsExactlyOnItsLastFrameAndCallsBackOnce) {
    int calls = 0;
    ASSERT_TRUE(piece->playAnimation("spawn", false, [&] { ++calls; }));
    // At normal speed a step advances one frame, so 29 steps stop just short of end frame 30 and
    // the next step must land on it.
    driver.step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(piece->getTimeline()->getCurrentFrame(), 30.0);
    driver.step();
    EXPECT_EQ(calls, 1);
    // The comparison is exact on purpose: the timeline has to stop on the end frame itself, not on
    // a sum of time steps that comes close to it.
    EXPECT_EQ(piece->getTimeline()->getCurrentFrame(), 30.0);
    EXPECT_EQ(candy->getPosition(), Vec2(30, -60));
    EXPECT_EQ(candy->getScaleX(), 1.0f);
    EXPECT_EQ(candy->getScaleY(), 2.0f);
    EXPECT_FALSE(piece->getTimeline()->isPlaying());
    // Twice the animation's length passes again, which would show a finished animation that
    // restarts, drifts or repeats its callback.
    driver.step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(candy->getPosition(), Vec2(30, -60));
}

TEST_F(TimelineTest, LoopCallsBackAtTheEndOfEveryLoop) {
    std::vector<std::uint64_t> callFrames;
    const std::uint64_t start = driver.frames();
    // The driver has not yet counted the running step when the callback fires, so 1 is added. In
    // the thirtieth step the difference is 29, recorded as 30.
    ASSERT_TRUE(piece->playAnimation("normal", true, [&] { callFrames.push_back(driver.frames() + 1 - start); }));
    // 95 steps hold three full passes of 30 frames and 5 frames of a fourth, which is why the
    // timeline must still be playing.
    driver.step(95);
    EXPECT_EQ(callFrames, (std::vector<std::uint64_t>{30, 60, 90}));
    EXPECT_TRUE(piece->getTimeline()->isPlaying());
}

TEST_F(TimelineTest, CallbackMayStartTheNextAnimation) {
    // The pieces' pattern: "spawn" once, then "normal" in a loop.
    int spawnEnds = 0;
    int normalLoops = 0;
    // The inner call replaces the timeline's animation and callback while the outer callback is
    // still running, so the timeline must not overwrite the new state when that callback returns.
    piece->playAnimation("spawn", false, [&] {
        ++spawnEnds;
        piece->playAnimation("normal", true, [&] { ++normalLoops; });
    });
    driver.step(30);
    EXPECT_EQ(spawnEnds, 1);
    EXPECT_EQ(normalLoops, 0);
    EXPECT_EQ(piece->getTimeline()->getStartFrame(), 30);
    // The step that ended "spawn" must not also advance "normal", which starts on the same frame
    // 30.
    EXPECT_EQ(piece->getTimeline()->getCurrentFrame(), 30.0);
    // 60 steps are exactly two loops of 30. A frame lost in the switch would push the second loop
    // end to step 61 and leave the count at 1.
    driver.step(60);
    EXPECT_EQ(spawnEnds, 1);
    EXPECT_EQ(normalLoops, 2);
}

TEST_F(TimelineTest, SpeedScalesTheLength) {
    struct Case {
        float speed;
        int frames;
        float seconds;
    };
    // The steps follow from 30 frames divided by the speed, and the seconds from 60 steps a
    // second: speed 2 gives 15 steps and 0.25 s, speed 0.5 gives 60 steps and 1 s.
    for (const Case c : {Case{1.0f, 30, 0.5f}, Case{2.0f, 15, 0.25f}, Case{0.5f, 60, 1.0f}, Case{3.0f, 10, 1.0f / 6}}) {
        SCOPED_TRACE(c.speed);
        int calls = 0;
        piece->getTimeline()->setTimeSpeed(c.speed);
        EXPECT_FLOAT_EQ(piece->getTimeline()->getAnimationLength("spawn"), c.seconds);
        piece->playAnimation("spawn", false, [&] { ++calls; });
        // The limit lies above the slowest case of 60 steps, so a callback that never comes ends
        // as -1 and a failed comparison.
        EXPECT_EQ(framesUntilCalled(calls, 100), c.frames);
        EXPECT_EQ(candy->getPosition(), Vec2(30, -60));
    }
    EXPECT_EQ(piece->getTimeline()->getAnimationLength("no such"), 0.0f);
}

TEST_F(TimelineTest, KeyframesInterpolateAndHold) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/test_atlas.plist");
    Node* glow = piece->getChildByName("glow");
    struct Case {
        int frame;
        Vec2 position, scale;
        float rotation;
        int opacity;
        bool glowVisible;
        const char* glowFrame;
    };
    // Between keys the values are linear: at frame 9 the share is 9/30 = 0.3, so the position is
    // (9, -18) and the opacity 76.5, rounded to 77. Frame 15 gives 127.5, rounded to 128.
    // Visibility and sprite frame cannot blend, so they switch at their keys.
    const std::vector<Case> cases = {
        {0, {0, 0}, {0, 0}, 0, 0, false, "test/glow_a.png"},
        {9, {9, -18}, {0.3f, 0.6f}, 0, 77, false, "test/glow_a.png"},   // visibility holds until its key
        {10, {10, -20}, {1 / 3.0f, 2 / 3.0f}, 0, 85, true, "test/glow_a.png"},
        {15, {15, -30}, {0.5f, 1}, 0, 128, true, "test/glow_a.png"},
        {30, {30, -60}, {1, 2}, 0, 255, true, "test/glow_a.png"},
        {45, {30, -60}, {1, 2}, 45, 255, true, "test/glow_b.png"},       // "constant" holds 255
        {60, {30, -60}, {1, 2}, 90, 0, true, "test/glow_b.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        piece->runTimeline();
        // Jumping straight to a frame applies its pose without stepping the driver, so each case
        // is independent of the time that passed before it.
        piece->getTimeline()->gotoFrameAndPause(c.frame);
        EXPECT_TRUE(candy->getPosition().fuzzyEquals(c.position, 1e-4f));
        EXPECT_NEAR(candy->getScaleX(), c.scale.x, 1e-5);
        EXPECT_NEAR(candy->getScaleY(), c.scale.y, 1e-5);
        EXPECT_FLOAT_EQ(candy->getRotation(), c.rotation);
        EXPECT_EQ(candy->getOpacity(), c.opacity);
        EXPECT_EQ(glow->isVisible(), c.glowVisible);
        EXPECT_EQ(static_cast<Sprite*>(glow)->getSpriteFrameName(), c.glowFrame);
    }
    // A frame change brings the new frame's size.
    EXPECT_EQ(glow->getContentSize(), Size(64, 48));
}

TEST_F(TimelineTest, StopsWhenItsNodeIsCleanedUpAndRunsAgainWhenPlayed) {
    int calls = 0;
    piece->playAnimation("spawn", false, [&] { ++calls; });
    driver.step(10);
    // Leaving the parent cleans the node up and takes the timeline off it. Adding the node back
    // does not resume the playback.
    piece->removeFromParent();
    scene->addChild(piece);
    // With the 10 steps before, 50 have passed, well beyond the 30 that "spawn" needs, so a
    // surviving timeline would have called back by now.
    driver.step(40);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(piece->getTimeline()->getTarget(), nullptr);
    piece->playAnimation("spawn", false, [&] { ++calls; });
    driver.step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, CallbackMayRemoveAndDestroyItsNode) {
    int calls = 0;
    // The callback cannot go through piece, which is cleared below, and a captured RefPtr would
    // keep the node alive and defeat the test.
    Node* raw = piece.get();
    piece->playAnimation("spawn", false, [&calls, raw] {
        ++calls;
        // This drops the last reference from inside the node's own timeline, so the code that runs
        // after the callback returns must not rely on the node still existing.
        raw->removeFromParent();
    });
    piece = nullptr;  // the scene holds the only reference now
    candy = nullptr;
    driver.step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, UnknownAnimationChangesNothing) {
    piece->playAnimation("normal", true);
    driver.step(5);
    // Both ways to play, through the node and through the timeline, must reject the name before
    // they touch the running animation. Frame 30 below is still the start of "normal".
    EXPECT_FALSE(piece->playAnimation("dance", false));
    EXPECT_FALSE(piece->getTimeline()->play("dance", false));
    EXPECT_TRUE(piece->getTimeline()->isPlaying());
    EXPECT_TRUE(piece->getTimeline()->isLooping());
    EXPECT_EQ(piece->getTimeline()->getStartFrame(), 30);
}

TEST_F(TimelineTest, ZeroLengthAnimationEndsOncePerStep) {
    int calls = 0;
    // This animation has no length, so the first step already ends it and the other two steps add
    // nothing.
    piece->playAnimation("still", false, [&] { ++calls; });
    driver.step(3);
    EXPECT_EQ(calls, 1);
    piece->playAnimation("still", true, [&] { ++calls; });
    driver.step(3);
    // One earlier call plus one for each of three steps makes 4. A looping animation without
    // length must not spin inside a single step.
    EXPECT_EQ(calls, 4);
    // The pose is still applied although no time passes between start and end.
    EXPECT_FLOAT_EQ(candy->getRotation(), 45.0f);
}

TEST_F(TimelineTest, SeparateTimelineRunsOnAnotherNodeOfTheSameShape) {
    // The game loads a file's timeline on its own and runs it on an existing node.
    RefPtr<Timeline> timeline = LayoutNode::createTimeline("effect/test_piece.csb");
    ASSERT_TRUE(timeline);
    RefPtr<LayoutNode> other = LayoutNode::create("effect/test_piece.csb");
    scene->addChild(other);
    // The timeline belongs to no layout until it is run on a node. Its tracks then drive the
    // children of that node, so this comes before play.
    other->runAction(timeline);
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    ASSERT_TRUE(timeline->play("spawn", false));
    driver.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->getChildByName("candy")->getPosition(), Vec2(30, -60));
    EXPECT_EQ(candy->getPosition(), Vec2(0, 0));  // the first piece's own timeline never ran
}

TEST_F(TimelineTest, PlayingALayoutAnimatesTheNodesItHasWhenItStartsOrWhereItsTimelineRuns) {
    // Started again after a clean-up, the timeline finds the children the layout has by then.
    piece->removeFromParent(true);
    // The tree may have held the last reference, so candy is not used again in this test.
    candy->removeFromParent(true);
    RefPtr<Node> replacement = Node::create();
    // Tracks find their node by name, so a plain node called "candy" can take the place of the
    // removed one.
    replacement->setName("candy");
    piece->addChild(replacement);
    scene->addChild(piece);
    int calls = 0;
    ASSERT_TRUE(piece->playAnimation("spawn", false, [&] { ++calls; }));
    EXPECT_EQ(piece->getTimeline()->getTarget(), piece.get());
    driver.step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replacement->getPosition(), Vec2(30, -60));
    EXPECT_EQ(replacement->getScaleY(), 2.0f);

    // A timeline running on another node of the same shape stays there, and animates that one.
    RefPtr<LayoutNode> other = LayoutNode::create("effect/test_piece.csb");
    scene->addChild(other);
    piece->removeFromParent(true);
    // This position serves as a marker: a track still bound to the replacement would move it away
    // from (1, 1).
    replacement->setPosition(1, 1);
    other->runAction(piece->getTimeline());
    // A child that joins after the timeline started there is found when the animation plays.
    other->getChildByName("candy")->removeFromParent(true);
    RefPtr<Node> joined = Node::create();
    joined->setName("candy");
    other->addChild(joined);
    // The call goes through piece, but its timeline now runs on the other layout. Playing must
    // look up the children there again and must not pull the timeline back to piece.
    ASSERT_TRUE(piece->playAnimation("spawn", false, [&] { ++calls; }));
    EXPECT_EQ(piece->getTimeline()->getTarget(), other.get());
    driver.step(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(joined->getPosition(), Vec2(30, -60));
    EXPECT_EQ(replacement->getPosition(), Vec2(1, 1));
}

TEST_F(TimelineTest, TrackPathsReachNestedNodesAndTheRoot) {
    RefPtr<LayoutNode> dialog = LayoutNode::create("dialog/TestDialog.csb");
    scene->addChild(dialog);
    // Both buttons have a child called "label", so the button is looked up first and the label
    // inside it.
    Node* closeLabel = findChildByNameRecursive(findChildByNameRecursive(dialog, "btn_close"), "label");
    Node* buyLabel = findChildByNameRecursive(findChildByNameRecursive(dialog, "btn_buy"), "label");
    dialog->playAnimation("show", false);
    // No step has run yet: playing applies the start frame at once, so the label does not flash at
    // its old opacity.
    EXPECT_EQ(closeLabel->getOpacity(), 0);
    driver.step(20);
    EXPECT_EQ(closeLabel->getOpacity(), 255);
    EXPECT_EQ(buyLabel->getOpacity(), 255);  // untouched: the path names btn_close's label

    RefPtr<LayoutNode> flying = LayoutNode::create("effect/test_flying.csb");
    ASSERT_TRUE(flying) << LayoutNode::getLastError();
    scene->addChild(flying);
    // The offset shows that the root's track sets an absolute position: the result is x = 0, not
    // 5.
    flying->setPosition(5, 5);
    flying->playWholeTimeline(false);
    driver.step(12);
    EXPECT_EQ(flying->getPosition(), Vec2(0, 120));  // a track without a node moves the root
}

}  // namespace
