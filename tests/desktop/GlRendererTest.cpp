// The GL renderer drawing node trees in a real (hidden) window: transforms and flips, z-order
// with stable ties, cascading opacity, clipping (plain, inverted, nested, alpha threshold),
// loading bars, labels, particles, missing pictures and batching. The checks read pixels back.
// They need a display: the outer test runs this binary again under xvfb-run with the inner
// tests (named DISABLED_ so that they never run, or skip, on their own).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "desktop/Process.h"
#include "desktop/TestArt.h"
#include <SDL.h>

#include "engine/core/Button.h"
#include "engine/core/CheckBox.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/ScrollView.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LoadingBar.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"

namespace {

namespace fs = std::filesystem;
using sugar::Color4B;
using sugar::Vec2;

TEST(GlRenderer, DrawsAsExpectedUnderAVirtualDisplay) {
    char self[4096] = {0};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const auto r = desktop_test::runProcess(desktop_test::underXvfb(
        {self, "--gtest_also_run_disabled_tests", "--gtest_filter=GlInside.DISABLED_*", "--gtest_brief=1"}));
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("PASSED"), std::string::npos) << r.out << r.err;
}

// The window shows the design area at half size: design (x, y) is pixel (x / 2, y / 2) from the
// bottom left.
class GlInside : public ::testing::Test {
protected:
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        dir = desktop_test::makeTempDir("gl");
        ASSERT_FALSE(dir.empty());
        writePage();
        sugar::FileUtils::getInstance().setAssetRoot(dir);
        sugar::Director* d = sugar::Director::getInstance();
        d->reset();
        sugar::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = true;
        options.vsync = false;
        std::string error;
        window = sugar::DesktopWindow::open(options, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(renderer->init(error)) << error;
        d->setFrameSize(window->startSize());
        scene = sugar::Scene::create();
        d->runWithScene(scene);
        d->runFrame(1.0f / 60.0f);
    }

    void TearDown() override {
        sugar::Director::getInstance()->reset();
        sugar::SpriteFrameCache::getInstance().removeAll();
        sugar::FileUtils::getInstance().setAssetRoot("");
        scene = nullptr;
        renderer.reset();  // its GL objects go while the context is still there
        window.reset();
        fs::remove_all(dir);
    }

    // One page of 64 x 32: "halves" (left red, right blue) and "ramp" (white, alpha rising
    // from 0 on the left to 255 on the right).
    void writePage() {
        sugar::Image page;
        page.resize(64, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = page.at(x, y);
                if (x < 32) {
                    p[0] = x < 16 ? 255 : 0;
                    p[2] = x < 16 ? 0 : 255;
                    p[3] = 255;
                } else {
                    p[0] = p[1] = p[2] = 255;
                    p[3] = static_cast<std::uint8_t>((x - 32) * 255 / 31);
                }
            }
        }
        std::string error;
        ASSERT_TRUE(sugar::writePngFile(dir + "/page.png", page, error)) << error;
        auto& cache = sugar::SpriteFrameCache::getInstance();
        cache.addSpriteFrame("halves", {"", "page.png", sugar::Rect(0, 0, 32, 32), sugar::Size(100, 100)});
        cache.addSpriteFrame("ramp", {"", "page.png", sugar::Rect(32, 0, 32, 32), sugar::Size(100, 100)});
    }

    sugar::RefPtr<sugar::Sprite> sprite(const std::string& frame, float x, float y, float w = 100, float h = 100) {
        auto s = sugar::Sprite::create(frame);
        s->setContentSize({w, h});
        s->setPosition(x, y);
        return s;
    }

    sugar::RefPtr<sugar::LayerColor> layer(const Color4B& c, float x, float y, float w, float h) {
        auto l = sugar::LayerColor::create(c, w, h);
        l->setPosition(x, y);
        return l;
    }

    // Draws the scene and reads the window back.
    void draw() {
        sugar::Director* d = sugar::Director::getInstance();
        d->runFrame(1.0f / 60.0f);
        renderer->setViewport(window->viewport());
        d->setRenderer(renderer.get());
        d->drawScene();
        d->setRenderer(nullptr);
        ASSERT_TRUE(renderer->readViewport(shot));
        ASSERT_EQ(shot.width, kWidth);
    }

    // The colour at a design point (r, g, b).
    std::array<int, 3> at(float x, float y) const {
        const int px = static_cast<int>(x / 2), py = kHeight - 1 - static_cast<int>(y / 2);
        const std::uint8_t* p = shot.at(px, py);
        return {p[0], p[1], p[2]};
    }
    static bool near(const std::array<int, 3>& c, int r, int g, int b, int tolerance = 8) {
        return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
    }
    static std::string str(const std::array<int, 3>& c) {
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }

    std::string dir;
    std::unique_ptr<sugar::DesktopWindow> window;
    std::unique_ptr<sugar::GlRenderer> renderer = std::make_unique<sugar::GlRenderer>();
    sugar::RefPtr<sugar::Scene> scene;
    sugar::Image shot;
};

TEST_F(GlInside, DISABLED_SpritesFollowTheirTransformAndFlips) {
    scene->addChild(sprite("halves", 150, 1000));  // as drawn
    auto flipped = sprite("halves", 400, 1000);
    flipped->setFlippedX(true);
    scene->addChild(flipped);
    auto turned = sprite("halves", 150, 700);
    turned->setRotation(90);  // clockwise: the red left half goes to the top
    scene->addChild(turned);
    auto wide = sprite("halves", 400, 700);
    wide->setScale(2.0f, 0.5f);
    wide->setAnchorPoint({0, 0});
    scene->addChild(wide);
    draw();
    EXPECT_TRUE(near(at(125, 1000), 255, 0, 0)) << str(at(125, 1000));
    EXPECT_TRUE(near(at(175, 1000), 0, 0, 255)) << str(at(175, 1000));
    EXPECT_TRUE(near(at(375, 1000), 0, 0, 255)) << str(at(375, 1000));
    EXPECT_TRUE(near(at(425, 1000), 255, 0, 0)) << str(at(425, 1000));
    EXPECT_TRUE(near(at(150, 725), 255, 0, 0)) << str(at(150, 725));
    EXPECT_TRUE(near(at(150, 675), 0, 0, 255)) << str(at(150, 675));
    // Anchored at its corner, 200 wide and 50 high from (400, 700).
    EXPECT_TRUE(near(at(450, 725), 255, 0, 0)) << str(at(450, 725));
    EXPECT_TRUE(near(at(550, 725), 0, 0, 255)) << str(at(550, 725));
    EXPECT_TRUE(near(at(450, 770), 0, 0, 0)) << str(at(450, 770));
}

TEST_F(GlInside, DISABLED_ZOrderKeepsArrivalForTiesAndOpacityCascades) {
    scene->addChild(layer({255, 0, 0, 255}, 100, 100, 200, 200), 1);
    scene->addChild(layer({0, 255, 0, 255}, 150, 150, 200, 200), 1);  // same z, later: on top
    scene->addChild(layer({0, 0, 255, 255}, 200, 200, 200, 200), 0);  // lower z: beneath both
    auto parent = sugar::Node::create();
    parent->setOpacity(128);
    parent->addChild(layer({255, 255, 255, 255}, 500, 500, 100, 100));
    scene->addChild(parent);
    draw();
    EXPECT_TRUE(near(at(120, 120), 255, 0, 0)) << str(at(120, 120));
    EXPECT_TRUE(near(at(250, 250), 0, 255, 0)) << str(at(250, 250));
    EXPECT_TRUE(near(at(380, 380), 0, 0, 255)) << str(at(380, 380));
    EXPECT_TRUE(near(at(550, 550), 128, 128, 128)) << str(at(550, 550));
}

TEST_F(GlInside, DISABLED_ClippingPlainInvertedNestedAndThreshold) {
    const auto clipped = [&](sugar::RefPtr<sugar::Node> stencil, float x, float y) {
        auto clip = sugar::ClippingNode::create(stencil);
        clip->addChild(layer({255, 0, 0, 255}, x, y, 200, 200));
        return clip;
    };
    // Plain: only the stencil's 100 x 100 square of the red 200 x 200 shows.
    scene->addChild(clipped(layer({9, 9, 9, 255}, 50, 1050, 100, 100), 0, 1000));
    // Inverted: the red shows everywhere but there.
    auto inverted = clipped(layer({9, 9, 9, 255}, 350, 1050, 100, 100), 300, 1000);
    inverted->setInverted(true);
    scene->addChild(inverted);
    // Nested: only where both stencils have ink.
    auto outer = sugar::ClippingNode::create(layer({9, 9, 9, 255}, 0, 600, 150, 200));
    outer->addChild(clipped(layer({9, 9, 9, 255}, 100, 600, 150, 200), 0, 600));
    scene->addChild(outer);
    // Alpha threshold 0.5 on the ramp: only its more opaque right half counts.
    auto ramp = sprite("ramp", 500, 700, 200, 200);
    auto threshold = clipped(ramp, 400, 600);
    threshold->setAlphaThreshold(0.5f);
    scene->addChild(threshold);
    // Drawn after all the clips: unclipped.
    scene->addChild(layer({0, 255, 0, 255}, 600, 200, 100, 100));
    draw();
    EXPECT_TRUE(near(at(100, 1100), 255, 0, 0)) << str(at(100, 1100));
    EXPECT_TRUE(near(at(20, 1020), 0, 0, 0)) << str(at(20, 1020));
    EXPECT_TRUE(near(at(400, 1100), 0, 0, 0)) << str(at(400, 1100));
    EXPECT_TRUE(near(at(320, 1020), 255, 0, 0)) << str(at(320, 1020));
    EXPECT_TRUE(near(at(125, 700), 255, 0, 0)) << str(at(125, 700));
    EXPECT_TRUE(near(at(50, 700), 0, 0, 0)) << str(at(50, 700));
    EXPECT_TRUE(near(at(200, 700), 0, 0, 0)) << str(at(200, 700));
    EXPECT_TRUE(near(at(560, 700), 255, 0, 0)) << str(at(560, 700));
    EXPECT_TRUE(near(at(440, 700), 0, 0, 0)) << str(at(440, 700));
    EXPECT_TRUE(near(at(650, 250), 0, 255, 0)) << str(at(650, 250));
}

TEST_F(GlInside, DISABLED_InvertedClipOfFrameSizedSpritesCutsHolesInATranslucentLayer) {
    // A dialog's spotlight: under a popup whose own mask stays hidden, an inverted clip at a low
    // z holds a translucent black layer over the whole screen; its stencil is sprites of an
    // opaque frame, sized by the frame and scaled to 50 units, at the alpha threshold 0.95.
    scene->addChild(layer({255, 255, 255, 255}, 0, 0, 720, 1280));
    auto popup = sugar::Node::create();
    auto hiddenMask = layer({0, 0, 0, 255}, 0, 0, 720, 1280);
    hiddenMask->setVisible(false);
    popup->addChild(hiddenMask, -10000);
    auto stencil = sugar::Node::create();
    for (float x : {200.0f, 500.0f}) {
        auto hole = sugar::createSpriteWithFrameName("halves");
        hole->setScale(0.5f);
        hole->setPosition(x, 600);
        stencil->addChild(hole);
    }
    // A sprite given no size covers nothing, so it cuts no hole.
    auto sizeless = sugar::Sprite::create("halves");
    sizeless->setPosition(350, 900);
    stencil->addChild(sizeless);
    auto clip = sugar::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.95f);
    clip->addChild(layer({0, 0, 0, 180}, 0, 0, 720, 1280));
    popup->addChild(clip, -100);
    scene->addChild(popup);
    draw();
    EXPECT_TRUE(near(at(200, 600), 255, 255, 255)) << str(at(200, 600));
    EXPECT_TRUE(near(at(515, 585), 255, 255, 255)) << str(at(515, 585));
    // 255 * (255 - 180) / 255 of the white elsewhere, just beside the holes too.
    EXPECT_TRUE(near(at(240, 600), 75, 75, 75)) << str(at(240, 600));
    EXPECT_TRUE(near(at(350, 600), 75, 75, 75)) << str(at(350, 600));
    EXPECT_TRUE(near(at(350, 900), 75, 75, 75)) << str(at(350, 900));
    EXPECT_TRUE(near(at(20, 1260), 75, 75, 75)) << str(at(20, 1260));
}

TEST_F(GlInside, DISABLED_LoadingBarsLabelsAndParticlesDraw) {
    auto bar = sugar::LoadingBar::create("halves", 50.0f);
    bar->setContentSize({200, 100});
    bar->setPosition(200, 1100);
    scene->addChild(bar);
    auto fromRight = sugar::LoadingBar::create("halves", 50.0f);
    fromRight->setContentSize({200, 100});
    fromRight->setPosition(500, 1100);
    fromRight->setDirection(sugar::LoadingBar::Direction::Right);
    scene->addChild(fromRight);
    auto label = sugar::Label::createWithTTF("HELLO", "any.ttf", 60, sugar::Size(400, 100),
                                             sugar::TextHAlignment::Center, sugar::TextVAlignment::Center);
    label->setPosition(360, 700);
    label->setTextColor({255, 255, 0, 255});
    scene->addChild(label);
    sugar::ParticleConfig config;
    config.emissionRatePerSecond = 200;
    config.speed = 0;
    config.startSize = config.endSize = 40;
    config.startColor = config.endColor = {0, 255, 255, 255};
    auto particles = sugar::ParticleSystem::createWithConfig(config);
    particles->setPosition(360, 300);
    scene->addChild(particles);
    draw();
    draw();
    // Half of "halves" (its red half) over the left 100 units of the bar, nothing after.
    EXPECT_TRUE(near(at(120, 1100), 255, 0, 0)) << str(at(120, 1100));
    EXPECT_TRUE(near(at(250, 1100), 0, 0, 0)) << str(at(250, 1100));
    EXPECT_TRUE(near(at(450, 1100), 0, 0, 0)) << str(at(450, 1100));
    EXPECT_TRUE(near(at(580, 1100), 0, 0, 255)) << str(at(580, 1100));
    int yellow = 0;
    for (float x = 160; x < 560; x += 2) {
        for (float y = 660; y < 740; y += 2) yellow += near(at(x, y), 255, 255, 0, 60) ? 1 : 0;
    }
    EXPECT_GT(yellow, 100) << "the label's glyphs";
    EXPECT_TRUE(near(at(360, 300), 0, 255, 255)) << str(at(360, 300));

    // A label with a shadow: a magenta copy of the text lies 12 units right of and below it.
    auto shadowed = sugar::Label::createWithTTF("HELLO", "any.ttf", 60, sugar::Size(400, 100),
                                                sugar::TextHAlignment::Center, sugar::TextVAlignment::Center);
    shadowed->setPosition(360, 500);
    shadowed->setTextColor({255, 255, 0, 255});
    shadowed->enableShadow({255, 0, 255, 255}, sugar::Vec2(12.0f, -12.0f));
    scene->addChild(shadowed);
    label->setVisible(false);
    draw();
    draw();
    int magenta = 0;
    for (float x = 160; x < 580; x += 2) {
        for (float y = 440; y < 540; y += 2) magenta += near(at(x, y), 255, 0, 255, 60) ? 1 : 0;
    }
    EXPECT_GT(magenta, 50) << "the shadow shows beside the glyphs";
}

TEST_F(GlInside, DISABLED_SpritesOfOnePageShareADrawCallAndMissingOnesDrawNothing) {
    for (int i = 0; i < 200; ++i) scene->addChild(sprite("halves", 20.0f + i * 3.0f, 400, 20, 20));
    scene->addChild(sprite("no-such-frame.png", 360, 900));
    scene->addChild(sprite("", 360, 900));
    draw();
    EXPECT_EQ(renderer->getDrawCalls(), 1);
    EXPECT_EQ(renderer->getQuads(), 200);
    EXPECT_TRUE(near(at(360, 900), 0, 0, 0)) << str(at(360, 900));
}

TEST_F(GlInside, DISABLED_WindowEventsBecomeTouchesKeysAndAppLife) {
    std::vector<std::string> seen;
    auto touches = sugar::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](sugar::Touch* t, sugar::Event*) {
        // The window's centre is the design area's centre.
        seen.push_back("began " + std::to_string(int(t->getLocation().x + 0.5f)) + " " +
                       std::to_string(int(t->getLocation().y + 0.5f)));
        return true;
    };
    touches->onTouchMoved = [&](sugar::Touch*, sugar::Event*) { seen.push_back("moved"); };
    touches->onTouchEnded = [&](sugar::Touch*, sugar::Event*) { seen.push_back("ended"); };
    touches->onTouchCancelled = [&](sugar::Touch*, sugar::Event*) { seen.push_back("cancelled"); };
    auto keys = sugar::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](sugar::KeyCode code, sugar::Event*) {
        seen.push_back(code == sugar::KeyCode::Back ? "back" : "key");
    };
    auto target = layer({0, 0, 0, 255}, 0, 0, 720, 1280);
    scene->addChild(target);
    auto* dispatcher = sugar::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, target.get());
    dispatcher->addEventListenerWithSceneGraphPriority(keys, target.get());

    const auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kWidth / 2;
    e.button.y = kHeight / 2;
    push(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = kWidth / 2 + 10;
    e.motion.y = kHeight / 2;
    push(e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    push(e);  // a second loss is not a second trip to the background
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
    }
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);

    int background = 0, foreground = 0;
    sugar::WindowHooks hooks;
    hooks.onBackground = [&] { ++background; };
    hooks.onForeground = [&] { ++foreground; };
    EXPECT_TRUE(window->pumpEvents(hooks));
    sugar::Director::getInstance()->runFrame(1.0f / 60.0f);
    const std::vector<std::string> expected = {"began 360 640", "moved", "cancelled", "back", "back"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);

    e = SDL_Event{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(window->pumpEvents(hooks)) << "closing the window ends the loop";
}

TEST_F(GlInside, DISABLED_ButtonsCheckBoxesAndScrollViewsDraw) {
    auto button = sugar::Button::create("halves");
    button->setContentSize({100, 100});
    button->setPosition(150, 1100);
    button->setTitleText("GO");
    button->setTitleFontSize(60);
    button->setTitleColor({255, 255, 0});
    scene->addChild(button);
    auto unticked = sugar::CheckBox::create("ramp", "halves");
    unticked->setContentSize({100, 100});
    unticked->setPosition(400, 1100);
    scene->addChild(unticked);
    auto ticked = sugar::CheckBox::create("ramp", "halves");
    ticked->setContentSize({100, 100});
    ticked->setPosition(600, 1100);
    ticked->setSelected(true);
    scene->addChild(ticked);
    // A 200 x 200 view onto a 200 x 600 green column: only the view's square shows.
    auto view = sugar::ScrollView::create({200, 200}, sugar::ScrollView::Direction::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 400);
    view->setInnerContainerSize({200, 600});
    view->getInnerContainer()->addChild(layer({0, 255, 0, 255}, 0, 0, 200, 600));
    scene->addChild(view);
    draw();
    int yellow = 0;
    for (float x = 100; x < 200; x += 2) {
        for (float y = 1050; y < 1150; y += 2) yellow += near(at(x, y), 255, 255, 0, 60) ? 1 : 0;
    }
    EXPECT_GT(yellow, 20) << "the button's title";
    EXPECT_TRUE(near(at(110, 1060), 255, 0, 0)) << str(at(110, 1060));  // its frame's red half
    // The ramp alone is white fading in from the left; the cross ("halves") covers it when ticked.
    EXPECT_TRUE(near(at(440, 1100), 255, 255, 255, 40)) << str(at(440, 1100));
    EXPECT_TRUE(near(at(640, 1100), 0, 0, 255)) << str(at(640, 1100));
    EXPECT_TRUE(near(at(200, 500), 0, 255, 0)) << str(at(200, 500));
    EXPECT_TRUE(near(at(200, 650), 0, 0, 0)) << str(at(200, 650)) << ": the content above the view is clipped";
    EXPECT_TRUE(near(at(200, 380), 0, 0, 0)) << str(at(200, 380));

    // Pressed with the pressed action: the button grows about its centre.
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.2f);
    EXPECT_TRUE(near(at(95, 1100), 0, 0, 0)) << str(at(95, 1100));
    sugar::Director::getInstance()->queueTouchBegan(0, {150, 1100});
    draw();
    EXPECT_TRUE(near(at(95, 1100), 255, 0, 0)) << str(at(95, 1100)) << ": not grown while pressed";
}

TEST_F(GlInside, DISABLED_ClipsSharingOneStencilDrawItOnce) {
    // As the board's piece layers: one stencil in the tree, several clipping nodes over it, plain
    // layers between them, then a clip of another shape.
    auto shapes = sugar::Node::create();
    shapes->addChild(layer({60, 60, 60, 255}, 100, 100, 200, 200));
    scene->addChild(shapes);
    const auto clipOver = [&](sugar::Node* stencil, const Color4B& c, float x) {
        auto clip = sugar::ClippingNode::create(sugar::RefPtr<sugar::Node>(stencil));
        clip->addChild(layer(c, x, 0, 100, 1280));
        scene->addChild(clip);
    };
    clipOver(shapes.get(), {255, 0, 0, 255}, 100);
    scene->addChild(layer({0, 0, 255, 255}, 0, 0, 50, 1280));  // between the clips: unclipped
    clipOver(shapes.get(), {0, 255, 0, 255}, 200);
    auto other = layer({9, 9, 9, 255}, 500, 500, 100, 100);
    clipOver(other.get(), {255, 255, 0, 255}, 500);
    clipOver(shapes.get(), {255, 0, 255, 255}, 250);
    draw();
    EXPECT_TRUE(near(at(150, 150), 255, 0, 0)) << str(at(150, 150));
    EXPECT_TRUE(near(at(150, 400), 0, 0, 0)) << str(at(150, 400)) << ": outside the shared stencil";
    EXPECT_TRUE(near(at(25, 1000), 0, 0, 255)) << str(at(25, 1000));
    EXPECT_TRUE(near(at(220, 150), 0, 255, 0)) << str(at(220, 150));
    EXPECT_TRUE(near(at(220, 400), 0, 0, 0)) << str(at(220, 400));
    EXPECT_TRUE(near(at(550, 550), 255, 255, 0)) << str(at(550, 550));
    EXPECT_TRUE(near(at(550, 150), 0, 0, 0)) << str(at(550, 150)) << ": the other shape clips by itself";
    EXPECT_TRUE(near(at(275, 150), 255, 0, 255)) << str(at(275, 150)) << ": the shared shape again after another";
    EXPECT_TRUE(near(at(275, 450), 0, 0, 0)) << str(at(275, 450));
}

TEST_F(GlInside, DISABLED_RenderTargetsFadeTheirGroupAsOneAndKeepToTheirRectangle) {
    // Red under green, overlapping at 200..300: faded as one, the overlap shows green only.
    auto group = sugar::RenderTexture::create(300, 200);
    group->setAnchorPoint({0, 0});
    group->setPosition(100, 900);
    group->setOpacity(128);
    group->addChild(layer({255, 0, 0, 255}, 0, 0, 200, 200));
    group->addChild(layer({0, 255, 0, 255}, 100, 0, 300, 200));  // reaches 100 past the target
    scene->addChild(group);
    // The same children without a target: each fades by itself, the red shows through.
    auto loose = sugar::Node::create();
    loose->setPosition(100, 500);
    loose->setOpacity(128);
    loose->addChild(layer({255, 0, 0, 255}, 0, 0, 200, 200));
    loose->addChild(layer({0, 255, 0, 255}, 100, 0, 300, 200));
    scene->addChild(loose);
    // A target inside a clip, with a clip inside it.
    auto clip = sugar::ClippingNode::create(layer({9, 9, 9, 255}, 0, 100, 360, 200));
    auto inner = sugar::RenderTexture::create(720, 300);
    inner->setAnchorPoint({0, 0});
    inner->setPosition(0, 50);
    auto innerClip = sugar::ClippingNode::create(layer({9, 9, 9, 255}, 200, 0, 400, 300));
    innerClip->addChild(layer({0, 0, 255, 255}, 0, 0, 720, 300));
    inner->addChild(innerClip);
    clip->addChild(inner);
    scene->addChild(clip);
    draw();
    EXPECT_TRUE(near(at(150, 1000), 128, 0, 0, 12)) << str(at(150, 1000));
    EXPECT_TRUE(near(at(250, 1000), 0, 128, 0, 12)) << str(at(250, 1000)) << ": the group fades as one";
    EXPECT_TRUE(near(at(450, 1000), 0, 0, 0)) << str(at(450, 1000)) << ": nothing past the target";
    EXPECT_FALSE(near(at(250, 600), 0, 128, 0, 12)) << str(at(250, 600)) << ": loose children mix";
    EXPECT_TRUE(near(at(300, 200), 0, 0, 255)) << str(at(300, 200)) << ": inside both clips";
    EXPECT_TRUE(near(at(100, 200), 0, 0, 0)) << str(at(100, 200)) << ": outside the inner clip";
    EXPECT_TRUE(near(at(500, 200), 0, 0, 0)) << str(at(500, 200)) << ": outside the outer clip";
    scene->removeChild(group.get());
    draw();  // a target no longer drawn gives its framebuffer back, without trouble
    EXPECT_TRUE(near(at(150, 1000), 0, 0, 0)) << str(at(150, 1000));
}

}  // namespace
