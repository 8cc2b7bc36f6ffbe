// The touch trail: one layer per screen, a fading spot where the finger lands, one more for
// every tenth of a second the finger keeps moving, and touches still reaching what lies below.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/headless/HeadlessDriver.h"
#include "play/TouchTrail.h"

namespace {

TEST(TouchTrailTest, SpotsFollowTheFingerAndFade) {
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = driver.runScene();
    sugar::Node* trail = processTouchScreen(scene, 9999);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(processTouchScreen(scene, 9999), trail);  // once per node
    EXPECT_EQ(processTouchScreen(nullptr, 1), nullptr);

    // Something below the trail still gets the touch.
    int below = 0;
    auto listener = sugar::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](sugar::Touch*, sugar::Event*) {
        ++below;
        return true;
    };
    sugar::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    driver.touchBegan(0, sugar::Vec2(100.0f, 100.0f));
    driver.step(1);
    EXPECT_EQ(trail->getChildrenCount(), 1u);
    EXPECT_EQ(below, 1);
    // The spot has the size of its picture: a sprite without one draws nothing.
    ASSERT_FALSE(trail->getChildren().empty());
    EXPECT_GT(trail->getChildren().front()->getContentSize().width, 0.0f);
    // Moving for half a second: a spot each time a tenth of a second has gathered.
    for (int frame = 0; frame < 30; ++frame) {
        driver.touchMoved(0, sugar::Vec2(100.0f + static_cast<float>(frame) * 5.0f, 100.0f));
        driver.step(1);
    }
    const std::size_t spots = trail->getChildrenCount();
    EXPECT_GE(spots, 4u);
    EXPECT_LE(spots, 6u);
    driver.touchEnded(0, sugar::Vec2(250.0f, 100.0f));
    driver.step(40);  // every spot fades within half a second
    EXPECT_EQ(trail->getChildrenCount(), 0u);
}

}  // namespace
