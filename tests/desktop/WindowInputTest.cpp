// The window's geometry and input mapping, without a window: letterboxing to the starting
// aspect, window points to design units on ordinary and high-DPI screens, the keys the game
// knows, the left button as the single touch, and the wheel on scroll views.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/ScrollView.h"
#include "engine/core/Touch.h"
#include "engine/desktop/InputMapping.h"
#include "engine/desktop/Letterbox.h"
#include "engine/headless/HeadlessDriver.h"

namespace {

using sugar::Letterbox;
using sugar::Size;
using sugar::Vec2;

struct BoxCase {
    int fbWidth, fbHeight;
    float aspect;
    Letterbox expected;
};

TEST(Letterbox, KeepsTheStartingAspectAndCentres) {
    const float phone = 450.0f / 800.0f;
    const BoxCase cases[] = {
        {450, 800, phone, {0, 0, 450, 800}},      // as it started
        {900, 1600, phone, {0, 0, 900, 1600}},    // high DPI, same shape
        {1000, 800, phone, {275, 0, 450, 800}},   // wider: bars left and right
        {450, 1000, phone, {0, 100, 450, 800}},   // taller: bars top and bottom
        {1920, 1080, phone, {656, 0, 608, 1080}},  // full screen on a landscape monitor
        {0, 800, phone, {0, 0, 0, 0}},            // minimised: nothing to draw into
        {450, 800, 0.0f, {0, 0, 0, 0}},           // no aspect
    };
    for (const BoxCase& c : cases) {
        const Letterbox b = sugar::computeLetterbox(c.fbWidth, c.fbHeight, c.aspect);
        EXPECT_EQ(b.x, c.expected.x) << c.fbWidth << "x" << c.fbHeight;
        EXPECT_EQ(b.y, c.expected.y) << c.fbWidth << "x" << c.fbHeight;
        EXPECT_EQ(b.width, c.expected.width) << c.fbWidth << "x" << c.fbHeight;
        EXPECT_EQ(b.height, c.expected.height) << c.fbWidth << "x" << c.fbHeight;
    }
}

TEST(Letterbox, WindowPointsMapToDesignUnitsThroughTheBox) {
    const Size design(720, 1280);
    // Plain window: the corners and the centre.
    const Letterbox plain = sugar::computeLetterbox(450, 800, 450.0f / 800.0f);
    const Vec2 topLeft = sugar::windowToDesign({0, 0}, {450, 800}, {450, 800}, plain, design);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1280.0f);
    const Vec2 centre = sugar::windowToDesign({225, 400}, {450, 800}, {450, 800}, plain, design);
    EXPECT_FLOAT_EQ(centre.x, 360.0f);
    EXPECT_FLOAT_EQ(centre.y, 640.0f);
    // High DPI: the window reports half the framebuffer's pixels; the same point is the same place.
    const Letterbox retina = sugar::computeLetterbox(900, 1600, 450.0f / 800.0f);
    const Vec2 hi = sugar::windowToDesign({225, 400}, {450, 800}, {900, 1600}, retina, design);
    EXPECT_FLOAT_EQ(hi.x, 360.0f);
    EXPECT_FLOAT_EQ(hi.y, 640.0f);
    // Resized wider: a point on the left bar lies left of the design area.
    const Letterbox wide = sugar::computeLetterbox(1000, 800, 450.0f / 800.0f);
    EXPECT_LT(sugar::windowToDesign({100, 400}, {1000, 800}, {1000, 800}, wide, design).x, 0.0f);
    const Vec2 boxCentre = sugar::windowToDesign({500, 400}, {1000, 800}, {1000, 800}, wide, design);
    EXPECT_FLOAT_EQ(boxCentre.x, 360.0f);
    EXPECT_FLOAT_EQ(boxCentre.y, 640.0f);
}

TEST(InputMapping, KeysTheGameKnows) {
    const std::pair<int, sugar::KeyCode> cases[] = {
        {SDLK_ESCAPE, sugar::KeyCode::Back}, {SDLK_BACKSPACE, sugar::KeyCode::Back}, {SDLK_AC_BACK, sugar::KeyCode::Back},
        {SDLK_RETURN, sugar::KeyCode::Enter}, {SDLK_a, sugar::KeyCode::A},          {SDLK_z, sugar::KeyCode::Z},
        {SDLK_0, sugar::KeyCode::Digit0},     {SDLK_9, sugar::KeyCode::Digit9},      {SDLK_F12, sugar::KeyCode::F12},
        {SDLK_LEFT, sugar::KeyCode::Left},    {SDLK_CAPSLOCK, sugar::KeyCode::None}, {-5, sugar::KeyCode::None},
    };
    for (const auto& [sdl, code] : cases) EXPECT_EQ(sugar::mapSdlKey(sdl), code) << sdl;
}

// Records what a touch listener on the running scene receives.
struct TouchLog {
    std::vector<std::string> events;
    void attach(sugar::Node* node) {
        auto listener = sugar::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](sugar::Touch* t, sugar::Event*) {
            events.push_back("began " + std::to_string(int(t->getLocation().x)));
            return true;
        };
        listener->onTouchMoved = [this](sugar::Touch* t, sugar::Event*) {
            events.push_back("moved " + std::to_string(int(t->getLocation().x)));
        };
        listener->onTouchEnded = [this](sugar::Touch* t, sugar::Event*) {
            events.push_back("ended " + std::to_string(int(t->getLocation().x)));
        };
        listener->onTouchCancelled = [this](sugar::Touch* t, sugar::Event*) {
            events.push_back("cancelled " + std::to_string(int(t->getLocation().x)));
        };
        sugar::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
};

TEST(InputMapping, TheLeftButtonIsTheSingleTouch) {
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = driver.runScene();
    auto target = sugar::Node::create();
    target->setContentSize({720, 1280});
    target->setAnchorPoint({0, 0});
    scene->addChild(target);
    TouchLog log;
    log.attach(target.get());

    sugar::MouseTouch mouse;
    mouse.move({5, 5});  // no button held: no touch
    mouse.press({10, 10});
    mouse.move({20, 20});
    mouse.release({30, 30});
    mouse.release({40, 40});  // a second release is nothing
    mouse.press({50, 50});
    mouse.move({60, 60});
    mouse.cancel();  // focus lost while held
    mouse.cancel();
    EXPECT_FALSE(mouse.isDown());
    driver.step(1);
    const std::vector<std::string> expected = {"began 10", "moved 20", "ended 30", "began 50", "moved 60", "cancelled 60"};
    EXPECT_EQ(log.events, expected);
}

TEST(InputMapping, TheWheelScrollsTheScrollViewUnderThePointer) {
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = driver.runScene();
    auto view = sugar::ScrollView::create({300, 300}, sugar::ScrollView::Direction::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 100);
    view->setInnerContainerSize({300, 1200});
    scene->addChild(view);
    const float start = view->getInnerContainerPosition().y;  // shows the top: -900

    EXPECT_FALSE(sugar::scrollAt(scene, {50, 50}, -1.0f)) << "outside the view";
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, start);
    // Turned towards the player: the content moves up, showing what lies below.
    EXPECT_TRUE(sugar::scrollAt(scene, {200, 200}, -2.0f));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, start + 2 * sugar::WHEEL_STEP);
    // Never past the edge.
    EXPECT_TRUE(sugar::scrollAt(scene, {200, 200}, 100.0f));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, view->getMinOffset().y);
    view->setVisible(false);
    EXPECT_FALSE(sugar::scrollAt(scene, {200, 200}, -1.0f)) << "a hidden view takes no wheel";
}

}  // namespace
