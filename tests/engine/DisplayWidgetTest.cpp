// Touch controls: a button clicks only when a touch that began on it ends on it, a check box
// toggles on such a click and reports it, and a scroll view keeps its content inside its
// bounds, scrolls by drag, jump and timed scroll, and takes over drags that start on its
// buttons so they do not click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using Events = std::vector<std::string>;

std::string nameOf(Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::Began: return "began";
        case Widget::TouchEventType::Moved: return "moved";
        case Widget::TouchEventType::Ended: return "ended";
        case Widget::TouchEventType::Canceled: return "canceled";
    }
    return "?";
}

class DisplayWidgetTest : public DisplayFixture {
protected:
    // A 100 x 50 button centred at (360, 640) that logs its touch events and clicks.
    RefPtr<Button> addButton(Node* parent, const Vec2& position) {
        RefPtr<Button> button = Button::create("test/btn.png");
        button->setContentSize(Size(100, 50));
        button->setPosition(position);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) { events.push_back(nameOf(type)); });
        button->addClickEventListener([this](Ref*) { events.push_back("click"); });
        parent->addChild(button);
        return button;
    }
    // One touch along the points: began at the first, moved through the middle, ended at the
    // last, one frame each.
    void drag(const std::vector<Vec2>& points, int id = 1) {
        driver.touchBegan(id, points.front());
        driver.step();
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            driver.touchMoved(id, points[i]);
            driver.step();
        }
        driver.touchEnded(id, points.back());
        driver.step();
    }

    Events events;
};

TEST_F(DisplayWidgetTest, ButtonClicksOnlyWhenTheTouchEndsOnIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"tap inside", {{360, 640}, {360, 640}}, {"began", "ended", "click"}},
        {"slides off and ends outside", {{360, 640}, {500, 640}, {500, 640}}, {"began", "moved", "canceled"}},
        {"slides off and back",
         {{360, 640}, {360, 700}, {400, 650}, {400, 650}},
         {"began", "moved", "moved", "ended", "click"}},
        {"ends on the edge", {{360, 640}, {410, 665}}, {"began", "ended", "click"}},
        {"begins outside", {{300, 640}, {360, 640}, {360, 640}}, {}},
    };
    RefPtr<Button> button = addButton(scene, {360, 640});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        drag(c.path);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(DisplayWidgetTest, HighlightFollowsTheFingerWhilePressed) {
    RefPtr<Button> button = addButton(scene, {360, 640});
    button->loadTexturePressed("test/btn_on.png");
    driver.touchBegan(1, {360, 640});
    driver.step();
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentFrame(), "test/btn_on.png");
    driver.touchMoved(1, {600, 640});
    driver.step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentFrame(), "test/btn.png");
    driver.touchEnded(1, {600, 640});
    driver.step();
    EXPECT_FALSE(button->isPressed());
}

TEST_F(DisplayWidgetTest, DisabledHiddenOrUntouchableButtonsTakeNoTouch) {
    RefPtr<Node> holder = Node::create();
    scene->addChild(holder);
    RefPtr<Button> button = addButton(holder, {360, 640});
    auto tapAndExpectNothing = [&](const char* what) {
        SCOPED_TRACE(what);
        events.clear();
        drag({{360, 640}, {360, 640}});
        EXPECT_TRUE(events.empty());
    };
    button->setEnabled(false);
    tapAndExpectNothing("disabled");
    button->setEnabled(true);
    holder->setVisible(false);
    tapAndExpectNothing("parent hidden");
    holder->setVisible(true);
    button->setTouchEnabled(false);
    tapAndExpectNothing("touch off");
    button->setTouchEnabled(true);
    drag({{360, 640}, {360, 640}});
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

TEST_F(DisplayWidgetTest, DisablingDuringAPressCancelsIt) {
    RefPtr<Button> button = addButton(scene, {360, 640});
    driver.touchBegan(1, {360, 640});
    driver.step();
    button->setEnabled(false);
    driver.touchEnded(1, {360, 640});
    driver.step();
    EXPECT_EQ(events, (Events{"began", "canceled"}));
}

TEST_F(DisplayWidgetTest, ClickHandlerMayRemoveAndDestroyTheButton) {
    RefPtr<Button> button = addButton(scene, {360, 640});
    Button* raw = button.get();
    int clicks = 0;
    raw->addClickEventListener([&clicks, raw](Ref*) {
        ++clicks;
        raw->removeFromParent();
    });
    button = nullptr;
    drag({{360, 640}, {360, 640}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DisplayWidgetTest, CheckBoxTogglesOnClickAndReportsEachToggle) {
    RefPtr<CheckBox> box = CheckBox::create("test/chk_bg.png", "test/chk_on.png");
    box->setPosition(200, 200);  // 75 x 75 default frame size
    scene->addChild(box);
    std::vector<std::string> log;
    box->addEventListener([&](Ref*, CheckBox::EventType type) {
        log.push_back(type == CheckBox::EventType::Selected ? "selected" : "unselected");
    });
    box->addClickEventListener([&](Ref*) { log.push_back(box->isSelected() ? "click:on" : "click:off"); });

    drag({{200, 200}, {200, 200}});
    EXPECT_TRUE(box->isSelected());
    drag({{210, 190}, {210, 190}});
    EXPECT_FALSE(box->isSelected());
    drag({{200, 200}, {400, 200}, {400, 200}});  // ends outside: no toggle
    EXPECT_FALSE(box->isSelected());
    box->setSelected(true);  // from code: no event
    EXPECT_EQ(log, (std::vector<std::string>{"click:off", "selected", "click:on", "unselected"}));
}

class DisplayScrollViewTest : public DisplayWidgetTest {
protected:
    void SetUp() override {
        DisplayWidgetTest::SetUp();
        view = ScrollView::create(Size(400, 300), ScrollView::Direction::Vertical);
        view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        view->setPosition(100, 100);  // the view covers x 100..500, y 100..400
        view->setInnerContainerSize(Size(400, 900));
        view->addEventListener([this](Ref*, ScrollView::EventType type) {
            if (type == ScrollView::EventType::Scrolling) ++scrollingEvents;
            if (type == ScrollView::EventType::AutoscrollEnded) ++autoscrollEnds;
        });
        scene->addChild(view);
    }
    float offsetY() const { return view->getInnerContainerPosition().y; }

    RefPtr<ScrollView> view;
    int scrollingEvents = 0;
    int autoscrollEnds = 0;
};

TEST_F(DisplayScrollViewTest, StartsAtTheTopAndDragsWithinTheBounds) {
    EXPECT_EQ(view->getMinOffset(), Vec2(0, -600));
    EXPECT_EQ(offsetY(), -600.0f);  // the top of the content is shown
    struct Step {
        float fingerDy;
        float expectedOffsetY;
    };
    // Finger up moves the content up, towards its bottom (offset 0).
    for (const Step s : {Step{-100, -600}, Step{250, -350}, Step{-50, -400}, Step{1000, 0}, Step{10, 0}}) {
        SCOPED_TRACE(s.fingerDy);
        drag({{300, 200}, {340, 200 + s.fingerDy / 2}, {380, 200 + s.fingerDy}});
        EXPECT_FLOAT_EQ(offsetY(), s.expectedOffsetY);
        EXPECT_EQ(view->getInnerContainerPosition().x, 0.0f);  // vertical only
    }
    EXPECT_GT(scrollingEvents, 0);
}

TEST_F(DisplayScrollViewTest, ScaledViewMovesTheContentByTheFingersDistanceInItsOwnSpace) {
    view->setScale(2.0f, 2.0f);
    view->setPosition(0, 0);  // scaled from its corner at the origin: covers x 0..800, y 0..600
    drag({{100, 100}, {100, 200}, {100, 300}});
    EXPECT_FLOAT_EQ(offsetY(), -500.0f);  // 200 screen units = 100 units of the view
}

TEST_F(DisplayScrollViewTest, JumpsToPercentagesAndClamps) {
    struct Case {
        float percent;
        float offsetY;
        float shownPercent;
    };
    const std::vector<Case> cases = {{0, -600, 0},    {100, 0, 100},   {50, -300, 50},
                                     {150, 0, 100}, {-20, -600, 0}, {NAN, -600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(offsetY(), c.offsetY);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), c.shownPercent);
    }
    view->setInnerContainerPosition(Vec2(-50, 25));  // out of bounds on both axes
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->setInnerContainerSize(Size(100, 100));  // smaller than the view: grows to it
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 300));
    EXPECT_EQ(view->getMinOffset(), Vec2(0, 0));
}

TEST_F(DisplayScrollViewTest, TimedScrollEndsExactlyOnTheTarget) {
    view->scrollToPercentVertical(100, 0.5f, true);
    driver.step(15);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_GT(offsetY(), -600.0f);
    EXPECT_LT(offsetY(), 0.0f);
    driver.step(15);
    EXPECT_EQ(offsetY(), 0.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(autoscrollEnds, 1);
    driver.step(10);
    EXPECT_EQ(autoscrollEnds, 1);
    // A touch stops a timed scroll where it is.
    view->scrollToTop(1.0f);
    driver.step(10);
    driver.touchBegan(1, {300, 200});
    driver.step();
    const float stoppedAt = offsetY();
    driver.step(60);
    EXPECT_EQ(offsetY(), stoppedAt);
    EXPECT_EQ(autoscrollEnds, 1);
}

TEST_F(DisplayScrollViewTest, DisabledScrollingIgnoresDrags) {
    view->setTouchEnabled(false);
    drag({{300, 200}, {300, 300}, {300, 400}});
    EXPECT_EQ(offsetY(), -600.0f);
}

TEST_F(DisplayScrollViewTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    // At offset -600 the button's centre (200, 750) in the content shows at (300, 250).
    RefPtr<Button> button = addButton(view->getInnerContainer(), {200, 750});
    drag({{300, 250}, {300, 250}});
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
    EXPECT_EQ(offsetY(), -600.0f);

    events.clear();
    drag({{300, 250}, {300, 262}, {300, 270}});  // 20 up, still on the button
    EXPECT_EQ(events, (Events{"began", "moved", "canceled"}));
    EXPECT_FLOAT_EQ(offsetY(), -580.0f);

    // A small wobble below the drag threshold is still a click.
    events.clear();
    drag({{300, 270}, {304, 273}, {304, 273}});
    EXPECT_EQ(events, (Events{"began", "moved", "ended", "click"}));
}

TEST_F(DisplayScrollViewTest, ContentOutsideTheViewCannotBeTouched) {
    // The content's top row lies at y 850 in the content: at offset 0 it shows at 950, above
    // the view (which ends at 400).
    RefPtr<Button> button = addButton(view->getInnerContainer(), {200, 850});
    view->jumpToBottom();
    drag({{300, 950}, {300, 950}});
    EXPECT_TRUE(events.empty());
    view->jumpToTop();  // now at y 350, inside
    drag({{300, 350}, {300, 350}});
    EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

}  // namespace
