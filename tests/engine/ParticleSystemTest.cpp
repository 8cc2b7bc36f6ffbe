// Particle systems: emission lasts its duration (or forever), the effect finishes once its last
// particle has lived out its life, auto-remove takes it out of the tree then, stop and reset
// work at any time, and bad parameter files give null.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using ParticleSystemTest = DisplayFixture;

// Steps an effect through the fixture's scene at 60 frames a second and checks the exact frame on
// which emission ends, the effect finishes and, if asked to, leaves its parent. Configurations
// come from the helper below or from effect files, and both kinds age only as the driver steps
// them inside the scene. Most timing checks come in pairs, one frame before the expected moment
// and one on it, so an error of a single frame fails. The parser is tested without a scene, on raw
// text.
ParticleConfig configOf(float duration, float life, float lifeVariance) {
    ParticleConfig c;
    c.durationSeconds = duration;
    c.lifeSeconds = life;
    c.lifeVarianceSeconds = lifeVariance;
    return c;
}

TEST_F(ParticleSystemTest, AutoRemovesWhenTheLastParticleHasLived) {
    struct Case {
        float duration, life, variance;
        int framesToRemoval;  // emission plus the longest life, at 60 frames per second
    };
    // Removal is due at duration plus life plus variance. For the last case that is 0.1 + 1.0 +
    // 0.5 = 1.6 s, or 96 frames. The zero duration and the zero life each leave one of the two
    // phases out, so neither may cost an extra frame.
    for (const Case c : {Case{0.5f, 0.25f, 0.25f, 60}, Case{0.0f, 0.5f, 0.0f, 30}, Case{1.0f, 0.0f, 0.0f, 60},
                         Case{0.1f, 1.0f, 0.5f, 96}}) {
        SCOPED_TRACE(c.duration);
        // This reference keeps the effect alive after the scene lets go of it, so the checks after
        // removal can still ask it for its state and parent.
        RefPtr<ParticleSystem> p = ParticleSystem::createWithConfig(configOf(c.duration, c.life, c.variance));
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p);
        driver.step(c.framesToRemoval - 1);
        EXPECT_EQ(p->getParent(), scene);
        EXPECT_FALSE(p->isFinished());
        driver.step();
        EXPECT_TRUE(p->isFinished());
        EXPECT_EQ(p->getParent(), nullptr);
    }
}

TEST_F(ParticleSystemTest, LoadedEffectKeepsItsParametersAndName) {
    RefPtr<ParticleSystem> burst = ParticleSystem::create("effect/particle/test_burst.plist");
    ASSERT_TRUE(burst) << ParticleSystem::getLastError();
    EXPECT_EQ(burst->getSourceName(), "effect/particle/test_burst.plist");
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getConfig().maxLifeSeconds(), 0.5f);
    scene->addChild(burst);
    // Emission lasts 0.5 s, so it is over after 30 frames, but a particle born at its end may live
    // another 0.5 s. That is why the effect finishes only after 30 frames more.
    driver.step(30);
    EXPECT_FALSE(burst->isActive());  // emission over
    EXPECT_FALSE(burst->isFinished());
    driver.step(30);
    EXPECT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->getParent(), scene);  // without auto-remove it stays

    RefPtr<ParticleSystem> smoke = ParticleSystem::create("effect/particle/test_smoke.plist");
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->getTexture(), "images/test_smoke.png");
    EXPECT_TRUE(smoke->getConfig().additiveBlend);
    EXPECT_EQ(smoke->getConfig().startColor, Color4B(255, 255, 255, 255));
    EXPECT_EQ(smoke->getConfig().gravity, Vec2(0, -100));
}

TEST_F(ParticleSystemTest, EndlessEffectRunsUntilStoppedThenFinishesAfterALife) {
    RefPtr<ParticleSystem> smoke = ParticleSystem::create("effect/particle/test_smoke.plist");
    ASSERT_TRUE(smoke);
    smoke->setAutoRemoveOnFinish(true);
    scene->addChild(smoke);
    // 600 frames are 10 s, far beyond one particle's longest life of 0.6 s, so an effect that is
    // still active here is really endless.
    driver.step(600);
    EXPECT_TRUE(smoke->isActive());
    // Stopping ends emission only. The particles already out live on, and auto-remove waits for
    // the last of them.
    smoke->stopSystem();
    driver.step(35);  // life 0.5 s + variance 0.1 s = 36 frames
    EXPECT_EQ(smoke->getParent(), scene);
    driver.step();
    EXPECT_EQ(smoke->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ResetStartsEmissionOverAndOnlyRunsInTheScene) {
    RefPtr<ParticleSystem> p = ParticleSystem::createWithConfig(configOf(0.5f, 0.5f, 0.0f));
    driver.step(120);  // not in the scene: does not age
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getElapsedSeconds(), 0.0);
    scene->addChild(p);
    driver.step(60);
    EXPECT_TRUE(p->isFinished());
    // Auto-remove was not set, so the finished effect is still in the scene and can run again
    // without being added anew. The full second, 0.5 s of emission and 0.5 s of life, counts from
    // the reset.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    EXPECT_FALSE(p->isFinished());
    driver.step(59);
    EXPECT_FALSE(p->isFinished());
    driver.step();
    EXPECT_TRUE(p->isFinished());
}

TEST_F(ParticleSystemTest, ParticleChildOfALayoutIsFoundByName) {
    RefPtr<LayoutNode> flying = LayoutNode::create("effect/test_flying.csb");
    ASSERT_TRUE(flying) << LayoutNode::getLastError();
    auto* smoke = flying->getChildByName<ParticleSystem>("smoke");
    ASSERT_NE(smoke, nullptr);
    // Stop followed directly by reset, with no frame between them, must leave the effect emitting.
    smoke->stopSystem();
    smoke->resetSystem();
    EXPECT_TRUE(smoke->isActive());
}

TEST(ParticleConfigTest, MalformedParametersAreRefused) {
    // Each pair holds a text and a fragment its error must contain. Only the fragment is searched
    // for, so the rest of the message may change. Elements are counted from 0: in the gravity case
    // "down" is element 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "bad JSON"},
        {"[1]", "particle: expected an object"},
        {R"({"duration": -2})", "particle.duration"},
        {R"({"duration": -0.5})", "particle.duration"},
        {R"({"life": "long"})", "particle.life: expected a number"},
        {R"({"life": -1})", "particle.life: out of range"},
        {R"({"maxParticles": 2.5})", "particle.maxParticles: expected an integer"},
        {R"({"startColor": [255, 255]})", "particle.startColor"},
        {R"({"endColor": [0, 0, 0, 256]})", "particle.endColor: colour channels"},
        {R"({"gravity": [0, "down"]})", "particle.gravity: element 1"},
        {R"({"additive": 1})", "particle.additive: expected true or false"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        ParticleConfig config;
        // A value set beforehand shows whether a refused text wrote anything into the caller's
        // configuration before the error was found.
        config.lifeSeconds = 7.0f;
        std::string error;
        EXPECT_FALSE(parseParticleConfig(text, config, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(config.lifeSeconds, 7.0f);  // a refused file changes nothing
    }
}

TEST_F(ParticleSystemTest, MissingOrMisnamedFilesGiveNull) {
    // Asked again (the miss is remembered), the answer and its reason stay the same.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(ParticleSystem::create("effect/particle/nothing_here.plist"));
        // The reason names the file really looked for: the .plist name is placed under particle/
        // and its ending becomes .json.
        EXPECT_NE(ParticleSystem::getLastError().find("particle/effect/particle/nothing_here.json"), std::string::npos);
        // A good load between the two misses checks that a remembered miss does not get in the way
        // of other files, and that the second miss gives its reason again after a success.
        ASSERT_TRUE(ParticleSystem::create("effect/particle/test_burst.plist"));
    }
    // A wrong ending and a path that climbs out with ".." are both refused. Only the null answer
    // is checked here, not the message.
    EXPECT_FALSE(ParticleSystem::create("effect/particle/test_burst.png"));
    EXPECT_FALSE(ParticleSystem::create("../particle/test_burst.plist"));
}

}  // namespace
