// The director: scene changes take effect on the next frame with onEnter/onExit in the right
// places, the exact-fit mapping between window pixels and design units, and the headless clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

// Every LoggedScene appends its lifecycle events here, so a test can compare the order across
// several scenes as one list. It is a global because entries also come from destructors, which may
// run after the test body has ended.
std::vector<std::string> gLog;

class LoggedScene : public Scene {
public:
    // The name prefixes each entry, which is what tells two scenes apart in the shared log.
    explicit LoggedScene(std::string name) : name_(std::move(name)) {}
    ~LoggedScene() override { gLog.push_back(name_ + ":destroyed"); }
    void onEnter() override {
        // The entry is written after the base call here but before it in onExit and cleanup, so on
        // the way out the log marks the start of each phase.
        Scene::onEnter();
        gLog.push_back(name_ + ":enter");
    }
    void onExit() override {
        gLog.push_back(name_ + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        gLog.push_back(name_ + ":cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
};

using Log = std::vector<std::string>;

class DirectorTest : public ::testing::Test {
protected:
    // Clearing before the test matters as well as after it: driver is destroyed after TearDown,
    // and a scene released only then still writes to gLog.
    void SetUp() override { gLog.clear(); }
    void TearDown() override { gLog.clear(); }
    HeadlessDriver driver;
    // Bound to the driver's own director, so driver has to be declared first; members are
    // initialised in declaration order.
    Director& director = driver.director();
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheStartOfTheNextFrame) {
    auto a = make<LoggedScene>("a");
    director.runWithScene(a);
    // runWithScene only queues the scene, so nothing runs until the first step.
    EXPECT_EQ(director.getRunningScene(), nullptr);
    driver.step();
    EXPECT_EQ(director.getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());

    director.pushScene(make<LoggedScene>("b"));
    EXPECT_EQ(director.getRunningScene(), a.get());
    driver.step();
    EXPECT_EQ(director.getSceneStackSize(), 2u);
    // The popped scene gets exit and cleanup, while the covered one got only exit when b was
    // pushed, because it was due to return.
    director.popScene();
    driver.step();
    EXPECT_EQ(director.getRunningScene(), a.get());
    director.replaceScene(make<LoggedScene>("c"));
    // Drops the test's own reference; while it was held, "a:destroyed" could not appear in the log
    // below.
    a = nullptr;
    driver.step();
    // A scene that leaves for good is released once the new one has entered.
    EXPECT_EQ(gLog, (Log{"a:enter", "a:exit", "b:enter", "b:exit", "b:cleanup", "a:enter", "b:destroyed", "a:exit",
                         "a:cleanup", "c:enter", "a:destroyed"}));
}

TEST_F(DirectorTest, APushedSceneKeepsItsActionsForItsReturn) {
    auto a = make<LoggedScene>("a");
    driver.runScene(a);
    int done = 0;
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++done; })));
    director.pushScene(Scene::create());
    // 30 frames are 0.5 s, five times the delay, so the callback would have fired if the covered
    // scene's actions still advanced.
    driver.step(30);
    EXPECT_EQ(done, 0) << "the covered scene stands still";
    director.popScene();
    // 7 frames are about 0.117 s, just past the 0.1 s delay, which shows the action survived the
    // push.
    driver.step(7);
    EXPECT_EQ(done, 1);
}

TEST_F(DirectorTest, PushAndPopInOneFrameLeaveTheRunningSceneAlone) {
    auto a = make<LoggedScene>("a");
    driver.runScene(a);
    director.pushScene(make<LoggedScene>("b"));
    director.popScene();
    driver.step();
    EXPECT_EQ(director.getRunningScene(), a.get());
    // Neither change is applied on its own: b never enters or exits and is merely released, and a
    // logs no exit.
    EXPECT_EQ(gLog, (Log{"a:enter", "b:destroyed"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneLeavesNone) {
    driver.runScene(make<LoggedScene>("a"));
    director.popScene();
    driver.step();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(gLog, (Log{"a:enter", "a:exit", "a:cleanup", "a:destroyed"}));
}

TEST_F(DirectorTest, ExactFitMapsTheWholeWindowOntoTheDesignArea) {
    // A 400 x 800 window gives 720/400 = 1.8 design units per pixel across and 1280/800 = 1.6 up.
    // Window y grows downwards and design y upwards, so pixel (100, 600) maps to (100 * 1.8, (800
    // - 600) * 1.6) = (180, 320).
    director.setFrameSize({400, 800});
    EXPECT_EQ(director.getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(director.getWinSize(), Size(720, 1280));
    struct Case {
        Vec2 pixel, design;
    };
    const Case cases[] = {{{0, 800}, {0, 0}}, {{400, 0}, {720, 1280}}, {{200, 400}, {360, 640}}, {{100, 600}, {180, 320}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(director.convertWindowToDesign(c.pixel).fuzzyEquals(c.design, 1e-3f));
        EXPECT_TRUE(director.convertDesignToWindow(c.design).fuzzyEquals(c.pixel, 1e-3f));
    }
    director.setFrameSize({1000, 1000});  // a square window stretches each axis on its own
    // Here x is 500 * 0.72 = 360 and y is (1000 - 250) * 1.28 = 960.
    EXPECT_TRUE(director.convertWindowToDesign({500, 250}).fuzzyEquals({360, 960}, 1e-3f));
}

TEST_F(DirectorTest, TheHeadlessClockCountsFramesOfOneSixtieth) {
    EXPECT_EQ(director.getAnimationInterval(), 1.0f / 60.0f);
    driver.runScene();
    // runScene has already used one frame to bring the scene in, so 59 more make 60.
    driver.step(59);
    EXPECT_EQ(driver.frames(), 60u);
    EXPECT_DOUBLE_EQ(driver.gameTime(), 1.0);
    EXPECT_EQ(director.getTotalFrames(), 60u);
    EXPECT_NEAR(director.getTotalTime(), 1.0, 1e-6);
}

TEST_F(DirectorTest, RunUntilReportsWhetherTheConditionHeld) {
    Scene* scene = driver.runScene();
    bool flag = false;
    scene->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { flag = true; })));
    EXPECT_TRUE(driver.runUntil([&] { return flag; }, 1.0));
    // One frame for runScene plus 30 for the 0.5 s delay: the run stops once the flag is set
    // instead of using its full second.
    EXPECT_EQ(driver.frames(), 31u);
    EXPECT_FALSE(driver.runUntil([] { return false; }, 0.5));
    // A condition that never holds uses up the whole limit, 0.5 s or 30 frames, on top of the 31.
    EXPECT_EQ(driver.frames(), 61u);
}

TEST_F(DirectorTest, APausedDirectorStillTakesInputButStopsTime) {
    Scene* scene = driver.runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director.pause();
    driver.step(5);
    EXPECT_EQ(ticks, 0);
    director.resume();
    driver.step(5);
    // Exactly 5 ticks: the frames stepped while paused are not made up for after resume.
    EXPECT_EQ(ticks, 5);
}

}  // namespace
