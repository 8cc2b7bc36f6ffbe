// The skeleton node draws through one plain child sprite per slot, in slot order, each placed,
// sized, tinted and shown from the pose, and its animations advance with the frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SkeletonTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace sugar;
using sugar::testing::loadProbeSkeleton;

namespace {

constexpr float kTolerance = 1e-3f;
constexpr float kDefault = SpriteFrameCache::DEFAULT_FRAME_SIZE.width;

class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteFrameCache::getInstance().removeAll();
        data = loadProbeSkeleton();
        ASSERT_TRUE(data);
        scene = driver.runScene();
        node = SkeletonAnimation::createWithData(data.get(), false);
        ASSERT_TRUE(node);
    }
    void TearDown() override { SpriteFrameCache::getInstance().removeAll(); }

    Sprite& sprite(const char* slot) { return *node->getSlotSprite(slot); }

    std::unique_ptr<SkeletonData> data;  // outlives the driver, which releases the nodes
    HeadlessDriver driver;
    Scene* scene = nullptr;
    RefPtr<SkeletonAnimation> node;
};

TEST_F(SkeletonNodeTest, OneSpritePerSlotInDrawOrder) {
    ASSERT_EQ(node->getChildrenCount(), 2u);
    EXPECT_EQ(node->getChildren()[0], node->getSlotSprite("body"));
    EXPECT_EQ(node->getChildren()[1], node->getSlotSprite("glow"));
    EXPECT_EQ(node->getSlotSprite("nothing"), nullptr);
    EXPECT_EQ(sprite("body").getSpriteFrameName(), "spine/probe/body");
    EXPECT_TRUE(sprite("body").isVisible());
    EXPECT_FALSE(sprite("glow").isVisible());  // no attachment in the setup pose
    EXPECT_TRUE(sprite("glow").isAdditiveBlend());
}

TEST_F(SkeletonNodeTest, SpritesTakeTheAuthoredSizeWhateverTheFrameSize) {
    // An unknown frame has the default size; a known one its own. Both show at 40 x 60.
    EXPECT_NEAR(sprite("body").getScaleX(), 40.0f / kDefault, kTolerance);
    EXPECT_NEAR(sprite("body").getScaleY(), 60.0f / kDefault, kTolerance);
    SpriteFrameCache::getInstance().addSpriteFrame("spine/probe/body", SpriteFrame{"", "", Rect(0, 0, 20, 30), Size(20, 30)});
    auto other = SkeletonAnimation::createWithData(data.get(), false);
    EXPECT_NEAR(other->getSlotSprite("body")->getScaleX(), 2.0f, kTolerance);
    EXPECT_NEAR(other->getSlotSprite("body")->getScaleY(), 2.0f, kTolerance);
    const Rect box = other->getSlotSprite("body")->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40.0f, kTolerance);
    EXPECT_NEAR(box.size.height, 60.0f, kTolerance);
}

TEST_F(SkeletonNodeTest, SpritesArePlacedTurnedAndTintedFromThePose) {
    ASSERT_TRUE(node->setAnimation(0, "blink", false));
    ASSERT_TRUE(node->setAnimation(1, "wave", false));
    scene->addChild(node);
    driver.step(18);  // 0.3 s: the glow shows, the arm is at 27 degrees
    const float degrees = 27.0f;
    const float r = degrees * 3.14159265f / 180.0f;
    // The glow's centre lies 5 units along the hand, whose x scale is 2: 60 units along the arm.
    Sprite& glow = sprite("glow");
    EXPECT_TRUE(glow.isVisible());
    EXPECT_EQ(glow.getSpriteFrameName(), "spine/probe/glow");
    EXPECT_NEAR(glow.getPositionX(), 100.0f + 60.0f * std::cos(r), 0.05f);
    EXPECT_NEAR(glow.getPositionY(), 60.0f * std::sin(r), 0.05f);
    EXPECT_NEAR(glow.getRotation(), -degrees, 0.05f);  // nodes turn clockwise
    EXPECT_NEAR(glow.getScaleX(), 2.0f * 20.0f / kDefault, kTolerance);
    EXPECT_NEAR(glow.getScaleY(), 10.0f / kDefault, kTolerance);
    EXPECT_EQ(glow.getOpacity(), 128);
    // The body fades out over the second: 30% of the way at 0.3 s.
    EXPECT_NEAR(sprite("body").getOpacity(), 255.0f * 0.7f, 1.0f);
    EXPECT_EQ(sprite("body").getColor(), Color3B(195, 225, 255));

    // The drawn sprite's world transform is the bone's, the node's own transform on top.
    node->setPosition(300.0f, 400.0f);
    const Vec2 world = glow.convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(world.x, 400.0f + 60.0f * std::cos(r), 0.05f);
    EXPECT_NEAR(world.y, 400.0f + 60.0f * std::sin(r), 0.05f);
}

TEST_F(SkeletonNodeTest, TheListenerHearsEveryCompletionInsideTheUpdate) {
    std::vector<std::string> heard;
    node->setCompletionListener([&](const TrackCompletion& c) { heard.push_back(c.entry->getAnimationName()); });
    ASSERT_TRUE(node->setAnimation(0, "hop", true));
    scene->addChild(node);
    driver.step(61);  // a little over 1 s: two loops of 0.5 s
    EXPECT_EQ(heard, (std::vector<std::string>{"hop", "hop"}));
}

TEST_F(SkeletonNodeTest, TimeScaleSpeedsUpTheAnimation) {
    node->setTimeScale(2.0f);
    ASSERT_TRUE(node->setAnimation(0, "wave", false));
    scene->addChild(node);
    driver.step(15);  // 0.25 s of frames, 0.5 s of animation
    EXPECT_NEAR(node->findBone("arm")->rotation, 45.0f, 0.01f);
}

TEST_F(SkeletonNodeTest, ANodeAddedAgainAfterACleanUpKeepsAnimating) {
    ASSERT_TRUE(node->setAnimation(0, "wave", false));
    scene->addChild(node);
    driver.step(6);
    node->removeFromParent(true);
    scene->addChild(node);
    driver.step(6);
    EXPECT_NEAR(node->findBone("arm")->rotation, 18.0f, 0.01f);
}

TEST(SkeletonNodeOwnershipTest, ANodeThatOwnsItsDataDeletesIt) {
    // Run under the address sanitizer, a leak or a double delete here fails the suite.
    auto owned = loadProbeSkeleton();
    ASSERT_TRUE(owned);
    auto node = SkeletonAnimation::createWithData(owned.release(), true);
    ASSERT_TRUE(node);
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr, false), nullptr);
}

}  // namespace

namespace {

// Each bone scales by 1000, the most a file may give; twenty in a row overflow a float.
TEST(SkeletonNodeOverflowTest, APartWhosePoseOverflowsIsHidden) {
    std::string bones = R"({"name": "b0"})";
    for (int i = 1; i < 20; ++i) {
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) +
                 R"(", "x": 10, "scale": 1000})";
    }
    const std::string json = R"({"bones": [)" + bones + R"(], "slots": [
        {"name": "near", "bone": "b1", "attachment": "a", "attachments": [{"name": "a", "frame": "f", "size": [10, 10]}]},
        {"name": "far", "bone": "b19", "attachment": "a", "attachments": [{"name": "a", "frame": "f", "size": [10, 10]}]}]})";
    std::string error;
    auto data = readSkeletonJson(json, 1.0f, error);
    ASSERT_TRUE(data) << error;
    auto node = SkeletonAnimation::createWithData(data.get(), false);
    EXPECT_TRUE(node->getSlotSprite("near")->isVisible());
    EXPECT_FALSE(node->getSlotSprite("far")->isVisible());
    EXPECT_TRUE(std::isfinite(node->getSlotSprite("far")->getPositionX()));
}

}  // namespace
