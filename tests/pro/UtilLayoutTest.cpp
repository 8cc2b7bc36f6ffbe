// pro::Util helpers that run on the headless director: the button press (disabled while its
// animation plays, callback once at the end) and editor layout files with their timelines.
#include <gtest/gtest.h>

#include "engine/core/Button.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Timeline.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/Util.h"

namespace {

// Gives each test a running scene on the headless driver, where time moves only when the test
// steps it. The asset root is switched to the fixtures' folder for the test and set back to the
// normal assets afterwards.
class UtilLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES "/levels/util_assets");
        // The layout cache is emptied here and again in TearDown, so a layout loaded under one
        // asset root is never served under the other.
        sugar::LayoutNode::clearCache();
        scene = driver.runScene();
    }
    void TearDown() override {
        sugar::LayoutNode::clearCache();
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    }

    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
};

}  // namespace

TEST_F(UtilLayoutTest, ButtonPressDisablesUntilTheAnimationEndsAndCallsOnce) {
    sugar::RefPtr<sugar::Button> button = sugar::Button::create();
    ASSERT_TRUE(button);
    scene->addChild(button);
    int calls = 0;
    pro::Util::doButtonClick(button.get(), [&calls] { ++calls; });
    EXPECT_FALSE(button->isEnabled());

    driver.step(3);  // 0.05 s: growing
    EXPECT_GT(button->getScaleX(), 1.0f);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(calls, 0);

    // Nine frames in all make 9 / 60 = 0.15 s, past the end of the 0.12 s animation. By then the
    // button must be enabled again, back at its first scale, and the callback must have run.
    driver.step(6);  // past 0.12 s
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(button->getScaleX(), 1.0f, 1e-4);
    driver.step(30);
    EXPECT_EQ(calls, 1);

    int direct = 0;
    pro::Util::doButtonClick(nullptr, [&direct] { ++direct; });
    EXPECT_EQ(direct, 1) << "without a widget the action runs at once";
}

// The short form hands the callback the same root node it returns. The long form also passes the
// timeline, already playing the named animation: "shrink" starts at frame 30 and doesn't loop, as
// asked.
TEST_F(UtilLayoutTest, LoadCsbBuildsTheTreeAndPlaysTheNamedAnimation) {
    sugar::Node* seen = nullptr;
    sugar::RefPtr<sugar::Node> plain = pro::Util::loadCsb("test/pulse.csb", [&seen](sugar::Node* n) { seen = n; });
    ASSERT_TRUE(plain);
    EXPECT_EQ(seen, plain.get());
    EXPECT_EQ(plain->getName(), "pulse");

    sugar::Timeline* timeline = nullptr;
    sugar::RefPtr<sugar::Node> animated = pro::Util::loadCsb(
        "test/pulse.csb", "shrink", false, [&timeline](sugar::Node*, sugar::Timeline* t) { timeline = t; });
    ASSERT_TRUE(animated);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(timeline, "grow"), 0.5f);
    EXPECT_EQ(pro::Util::getAnimLength(timeline, "missing"), 0.0f);
    EXPECT_EQ(pro::Util::getAnimLength(nullptr, "grow"), 0.0f);
    // The length takes the play speed into account: "shrink" lasts 0.5 s at normal speed, so 0.25
    // s at double speed. An unknown animation or a null timeline has length 0.
    timeline->setTimeSpeed(2.0f);
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(timeline, "shrink"), 0.25f);

    // The lambda overwrites the timeline pointer, so the checks below are about this new tree and
    // not the one playing "shrink". The loop flag still counts when the name is unknown.
    sugar::RefPtr<sugar::Node> whole = pro::Util::loadCsb(
        "test/pulse.csb", "no_such_animation", true, [&timeline](sugar::Node*, sugar::Timeline* t) { timeline = t; });
    ASSERT_TRUE(whole);
    EXPECT_EQ(timeline->getStartFrame(), 0) << "an unknown name plays the whole timeline";
    EXPECT_TRUE(timeline->isLooping());

    // A file that can't be loaded gives null and leaves the callback uncalled, so a callback may
    // rely on getting a real node.
    bool called = false;
    EXPECT_FALSE(pro::Util::loadCsb("test/missing.csb", [&called](sugar::Node*) { called = true; }));
    EXPECT_FALSE(called);
}
