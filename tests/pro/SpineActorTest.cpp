// SpineActor: loads through the shared cache (one copy per skeleton), refuses missing or
// malformed files, shows a started animation's first pose at once, and delivers completions on
// the next frame, dropping those whose listener was replaced or whose actor was removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "pro/CacheManager.h"
#include "pro/SpineActor.h"

namespace {

using SpineActorTest = SkeletonFixture;

// Each bad name must give three results: a null actor, no cache entry and a last error containing
// the row's text. The error is read straight after create, while it still belongs to that row.
TEST_F(SpineActorTest, MissingMalformedOrBadlyNamedSkeletonsGiveNull) {
    struct Row {
        std::string name;
        const char* messagePart;
    };
    // The broken row fails on its content, a slot that refers to an unknown bone, while the others
    // count as missing. "../spine/probe" is refused although, taken relative to the spine folder,
    // it would lead back to the probe skeleton that the other tests load. The 600-letter name is
    // longer than common file systems accept.
    for (const Row& row : {Row{"ghost", "spine/ghost.atlas: missing"},
                           Row{"broken", "spine/broken.json: skeleton.slots[0].bone: no bone called \"nowhere\""},
                           Row{"../spine/probe", "missing"}, Row{std::string(600, 'a'), "missing"}, Row{"", "missing"}}) {
        EXPECT_EQ(SpineActor::create(row.name), nullptr) << row.name;
        EXPECT_FALSE(CacheManager::getInstance()->isCached(row.name)) << row.name;
        EXPECT_NE(CacheManager::getInstance()->getLastError().find(row.messagePart), std::string::npos)
            << CacheManager::getInstance()->getLastError();
    }
}

// Sharing is checked by address: both actors must point at the one data object the cache holds.
// Their animation nodes must differ, because the playing state belongs to one actor and must not
// move the other.
TEST_F(SpineActorTest, TwoActorsOfOneNameShareTheLoadedData) {
    auto a = SpineActor::create("probe");
    auto b = SpineActor::create("probe");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->getAnimation()->getData(), &b->getAnimation()->getData());
    EXPECT_EQ(&a->getAnimation()->getData(), CacheManager::getInstance()->getSpineAnimationDataBy("probe"));
    EXPECT_NE(a->getAnimation(), b->getAnimation());
    // Without cascading, an opacity set on the actor would stop there and not reach the sprites
    // below it.
    EXPECT_TRUE(a->isCascadeOpacityEnabled());
}

// The second load asks for scale 2, so a reload would show up as bone 1 at x = 200 instead of 100.
// The pointer comparison also catches a reload that yields equal values at a new address.
TEST_F(SpineActorTest, ACachedNameIsNotLoadedAgain) {
    const sugar::SkeletonData* first = CacheManager::getInstance()->getSpineAnimationDataBy("probe");
    ASSERT_NE(first, nullptr);
    // For a name already in the cache this returns null, so here null means "nothing newly loaded"
    // and not a broken file; the earlier entry stays usable.
    EXPECT_EQ(CacheManager::getInstance()->readSkeletonDataToCache("probe", "spine/probe.json", "spine/probe.atlas", 2.0f),
              nullptr);
    CacheManager::getInstance()->addChache("probe");
    EXPECT_EQ(CacheManager::getInstance()->getSpineAnimationDataBy("probe"), first);
    EXPECT_FLOAT_EQ(first->bones[1].x, 100.0f);  // still the scale-1 load
    const SkeletonAtlas* atlas = CacheManager::getInstance()->getAtlas("probe");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->frames, (std::vector<std::string>{"spine/probe/body", "spine/probe/glow", "spine/probe/spark"}));
}

// The driver is never stepped here, so the arm's change from 0 to 30 degrees has to happen inside
// setAnimation itself. Otherwise the figure would be drawn in its old pose for a frame.
TEST_F(SpineActorTest, AStartedAnimationShowsItsFirstPoseBeforeAnyFrame) {
    auto actor = SpineActor::create("probe");
    ASSERT_TRUE(actor);
    EXPECT_NEAR(actor->findBone("arm")->rotation, 0.0f, 1e-4f);
    ASSERT_TRUE(actor->setAnimation(0, "raised", false));
    EXPECT_NEAR(actor->findBone("arm")->rotation, 30.0f, 1e-4f);
    EXPECT_EQ(actor->setAnimation(0, "dance", false), nullptr);
    EXPECT_NEAR(actor->findBone("arm")->rotation, 30.0f, 1e-4f);  // unknown: nothing changed
    EXPECT_NE(actor->findAnimation("wave"), nullptr);
    EXPECT_EQ(actor->findAnimation("dance"), nullptr);
    EXPECT_EQ(actor->findBone("leg"), nullptr);
}

// No animation is started, so the hand is in its setup pose, 150 to the right of the actor's
// origin: 200 + 150 = 350, with y staying at 300. An unknown bone gives the zero vector, which a
// caller can't tell from a bone that really lies at the origin.
TEST_F(SpineActorTest, BoneWorldPositionsIncludeTheActorsPlace) {
    auto actor = SpineActor::create("probe");
    ASSERT_TRUE(actor);
    actor->setPosition(200.0f, 300.0f);
    scene->addChild(actor);
    const sugar::Vec2 hand = actor->getBoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 350.0f, 1e-3f);
    EXPECT_NEAR(hand.y, 300.0f, 1e-3f);
    EXPECT_EQ(actor->getBoneWorldPosition("leg"), sugar::Vec2::ZERO);
}

// Puts a probe actor into the running scene, so that stepping the driver advances its animation.
// The tests then act in the gap between the frame where a completion is counted and the next one,
// where the listener hears of it.
class SpineCompletionTest : public SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        actor = SpineActor::create("probe");
        ASSERT_TRUE(actor);
        scene->addChild(actor);
    }
    // Steps until the runtime has seen the completion of the track-0 entry; the frame it
    // happened in has then ended.
    void runToCompletion() {
        // The entry is fetched before stepping, so the wait follows this one entry even if track 0
        // is given another animation meanwhile. An animation must therefore already be set on
        // track 0.
        auto entry = actor->getAnimation()->getCurrent(0);
        ASSERT_TRUE(entry);
        // The limit ends the wait if the animation never completes. A failed ASSERT here leaves
        // just this helper, and the calling test carries on with its next line.
        ASSERT_TRUE(driver.runUntil([&] { return entry->completions > 0; }, 5.0));
    }

    // Holds a reference besides the scene's, so removing the actor from its parent doesn't destroy
    // it until this is cleared as well.
    sugar::RefPtr<SpineActor> actor;
    std::vector<std::string> heard;
};

// The log is still empty once the completion has been counted, and one more step fills it. The 60
// further frames, about one second, show that a non-looping animation reports its end a single
// time.
TEST_F(SpineCompletionTest, TheCallbackRunsOnTheFrameAfterTheCompletion) {
    actor->setCompleteListener([&](sugar::TrackEntry* e) { heard.push_back(e->getAnimationName()); });
    actor->setAnimation(0, "hop", false);
    runToCompletion();
    EXPECT_TRUE(heard.empty());
    driver.step();
    EXPECT_EQ(heard, std::vector<std::string>{"hop"});
    driver.step(60);
    EXPECT_EQ(heard.size(), 1u);
}

// The callback clears the listener before it starts "raised", because that animation loops and its
// later completions would call back again. One step must both deliver the callback and pose the
// arm at 30 degrees, so no frame shows the new animation unposed.
TEST_F(SpineCompletionTest, AnAnimationStartedByTheCallbackShowsOnTheNextFrame) {
    actor->setCompleteListener([&](sugar::TrackEntry*) {
        actor->setCompleteListener(nullptr);
        actor->setAnimation(0, "raised", true);
    });
    actor->setAnimation(0, "hop", false);
    runToCompletion();
    EXPECT_EQ(actor->getAnimation()->getCurrent(0)->getAnimationName(), "hop");
    driver.step();
    EXPECT_EQ(actor->getAnimation()->getCurrent(0)->getAnimationName(), "raised");
    EXPECT_NEAR(actor->findBone("arm")->rotation, 30.0f, 1e-4f);
}

// Two completions are waiting when the first is delivered, and that delivery clears the listener.
// The second must look at the listener again at its own turn; if both were bound to it beforehand,
// calls would reach 2.
TEST_F(SpineCompletionTest, AListenerThatRemovesItselfFiresOnceForTwoTracks) {
    int calls = 0;
    actor->setCompleteListener([&](sugar::TrackEntry*) {
        ++calls;
        actor->setCompleteListener(nullptr);
    });
    actor->setAnimation(0, "hop", false);
    actor->setAnimation(1, "hop", false);  // both tracks complete in the same frame
    runToCompletion();
    driver.step(2);
    EXPECT_EQ(calls, 1);
}

// The completion is already on its way when the listener changes. It belongs to the old listener,
// so neither one hears it: "old" is no longer wanted, and "new" was not there when the animation
// ended.
TEST_F(SpineCompletionTest, AReplacedListenerDropsTheCompletionOnItsWay) {
    actor->setCompleteListener([&](sugar::TrackEntry*) { heard.push_back("old"); });
    actor->setAnimation(0, "hop", false);
    runToCompletion();
    actor->setCompleteListener([&](sugar::TrackEntry*) { heard.push_back("new"); });
    driver.step(3);
    EXPECT_TRUE(heard.empty());
}

// The pending delivery keeps the actor alive for a moment, so the callback could still run. It
// must be dropped because the actor has left the scene, not because the object is gone.
TEST_F(SpineCompletionTest, ARemovedActorRunsNoPendingCallback) {
    actor->setCompleteListener([&](sugar::TrackEntry*) { heard.push_back("late"); });
    actor->setAnimation(0, "hop", false);
    runToCompletion();
    actor->removeFromParent(true);
    actor = nullptr;  // the last reference but the one on its way
    driver.step(3);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

namespace {

// Unlike a removal with a delivery pending, no completion has happened yet, so clearing the last
// reference really destroys the actor. The animation node must then no longer reach back to it.
TEST_F(SpineCompletionTest, AnAnimationNodeKeptAfterItsActorIsGoneCallsNoOne) {
    actor->setCompleteListener([&](sugar::TrackEntry*) { heard.push_back("late"); });
    sugar::RefPtr<SkeletonAnimationEx> animation(actor->getAnimation());
    actor->setAnimation(0, "hop", false);
    actor->removeFromParent(true);
    actor = nullptr;  // destroyed; the animation node lives on
    // One second is longer than the whole "hop" animation, so the completion falls in this update,
    // when there is no actor left to tell. The steps after it give a deferred call the chance to
    // show itself.
    animation->update(1.0f);
    driver.step(2);
    EXPECT_TRUE(heard.empty());
}

}  // namespace

namespace {

// The transition curtain starts fully transparent and is made opaque before it plays.
TEST_F(SpineActorTest, TheActorsOpacityReachesEveryPart) {
    auto actor = SpineActor::create("probe");
    ASSERT_TRUE(actor);
    scene->addChild(actor);
    actor->setOpacity(0);
    actor->setAnimation(0, "blink", false);
    // At 60 frames a second this is 0.3 s into "blink", a moment when the glow slot's own alpha is
    // about one half.
    driver.step(18);
    sugar::Sprite* glow = actor->getAnimation()->getSlotSprite("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getDisplayedOpacity(), 0);
    // No step follows, so the new opacity must reach the slot sprite at once. The displayed value
    // is the product of both: 0 while the actor is at 0, and about 255 * 0.5 = 128 when it is
    // fully opaque.
    actor->setOpacity(255);
    EXPECT_EQ(glow->getDisplayedOpacity(), 128);  // the slot's own alpha
}

}  // namespace
