// UITools::addSpine: the skeleton a layout node names in its custom property is attached as the
// child "spine" and played; a node without the property or naming no skeleton file gets nothing;
// the follow-up animation and the one-shot callback run once after the completion.
#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/core/ExtensionData.h"
#include "pro/UITools.h"

namespace {

class UIToolsTest : public SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        holder = sugar::Node::create();
        scene->addChild(holder);
    }
    sugar::RefPtr<sugar::Node> holder;
};

std::string currentAnimation(SpineActor* actor) {
    auto entry = actor->getAnimation()->getCurrent(0);
    return entry ? entry->getAnimationName() : "";
}

TEST_F(UIToolsTest, AttachesTheNamedSkeletonAsTheChildSpine) {
    sugar::ExtensionData::attachTo(holder, "probe");
    SpineActor* actor = UITools::addSpine(holder, "wave", true);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(holder->getChildByName(UITools::SPINE_CHILD_NAME), actor);
    EXPECT_EQ(actor->getSkeletonName(), "probe");
    EXPECT_EQ(currentAnimation(actor), "wave");
    EXPECT_TRUE(actor->getAnimation()->getCurrent(0)->loop);
}

TEST_F(UIToolsTest, NodesWithoutASkeletonGetNothing) {
    EXPECT_EQ(UITools::addSpine(holder, "idle", true), nullptr);  // no custom property
    sugar::ExtensionData::attachTo(holder, "ghost");                // no such file
    EXPECT_EQ(UITools::addSpine(holder, "idle", true), nullptr);
    sugar::ExtensionData::attachTo(holder, "broken");               // a file that is refused
    EXPECT_EQ(UITools::addSpine(holder, "idle", [] {}), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(UITools::addSpine(nullptr, "idle", true), nullptr);
}

TEST_F(UIToolsTest, ASecondCallReplacesTheFirstFigure) {
    sugar::ExtensionData::attachTo(holder, "probe");
    ASSERT_NE(UITools::addSpine(holder, "wave", true), nullptr);
    SpineActor* second = UITools::addSpine(holder, "hop", true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildByName(UITools::SPINE_CHILD_NAME), second);
}

TEST_F(UIToolsTest, TheNextAnimationLoopsOnceTheFirstCompletes) {
    sugar::ExtensionData::attachTo(holder, "probe");
    SpineActor* actor = UITools::addSpine(holder, "hop", false, "wave");
    ASSERT_NE(actor, nullptr);
    driver.step(29);
    EXPECT_EQ(currentAnimation(actor), "hop");
    driver.step(3);  // hop (0.5 s) has completed and its callback has run on the next frame
    EXPECT_EQ(currentAnimation(actor), "wave");
    EXPECT_TRUE(actor->getAnimation()->getCurrent(0)->loop);
    // The listener removed itself: later completions start nothing new.
    driver.step(130);
    EXPECT_EQ(currentAnimation(actor), "wave");
    EXPECT_GE(actor->getAnimation()->getCurrent(0)->completions, 2);
}

TEST_F(UIToolsTest, TheCallbackFormPlaysOnceAndCallsBackOnce) {
    sugar::ExtensionData::attachTo(holder, "probe");
    int calls = 0;
    SpineActor* actor = UITools::addSpine(holder, "hop", [&] { ++calls; });
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->getAnimation()->getCurrent(0)->loop);
    driver.step(29);
    EXPECT_EQ(calls, 0);
    driver.step(3);
    EXPECT_EQ(calls, 1);
    actor->setAnimation(0, "hop", true);
    driver.step(120);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// The one-shot listener is removed before the callback runs, so a callback that installs the
// next listener (a chain of animations) keeps it.
TEST_F(UIToolsTest, ACallbackMayInstallTheNextListener) {
    sugar::ExtensionData::attachTo(holder, "probe");
    int later = 0;
    SpineActor* actor = nullptr;
    actor = UITools::addSpine(holder, "hop", [&] {
        actor->setCompleteListener([&](sugar::TrackEntry*) { ++later; });
        actor->setAnimation(0, "hop", false);
    });
    ASSERT_NE(actor, nullptr);
    driver.step(70);
    EXPECT_EQ(later, 1);
}

}  // namespace
