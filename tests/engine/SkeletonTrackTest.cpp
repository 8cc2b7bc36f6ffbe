// Tracks: an animation completes once at its end or once per loop, queued animations take over
// at the completion (or after their delay) with the rest of the step, a higher track overrides
// only what it keys, and unknown animations or tracks change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/AnimationState.h"

using namespace sugar;
using sugar::testing::loadProbeSkeleton;

namespace {

// Each test starts with an AnimationState and a Skeleton newly built from the same parsed probe
// file, so no track carries over. Time passes through run, which feeds update equal steps and
// gathers the completions it hands back. Bones are posed by a separate apply call, which only the
// override test makes. The expected numbers rest on the fixture's lengths: "hop" ends at 0.5 s and
// "wave" at 1 s.
class SkeletonTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = loadProbeSkeleton();
        // A fatal failure here leaves SetUp before the dereferences below, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(data);
        state = std::make_unique<AnimationState>(*data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    // Steps of `dt` seconds; returns the names of the completed animations, in order.
    std::vector<std::string> run(int steps, float dt) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            std::vector<TrackCompletion> completions;
            state->update(dt, completions);
            // The entry is read after update has returned, so it must still be usable when a
            // queued animation has already taken its place.
            for (const TrackCompletion& c : completions) names.push_back(c.entry->getAnimationName());
        }
        return names;
    }
    std::string currentName(int track = 0) {
        auto entry = state->getCurrent(track);
        return entry ? entry->getAnimationName() : "";
    }

    // Declared first so that it is destroyed last: state and skeleton are both built from *data.
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<Skeleton> skeleton;
};

using Names = std::vector<std::string>;

TEST_F(SkeletonTrackTest, OnceCompletesOnceAndLoopCompletesEveryLoop) {
    ASSERT_TRUE(state->setAnimation(0, "wave", false));
    EXPECT_EQ(run(9, 0.1f), Names{});
    // The extra 1e-4 s carries the sum of ten float steps past 1 s despite rounding.
    EXPECT_EQ(run(1, 0.1f + 1e-4f), Names{"wave"});
    EXPECT_EQ(run(10, 0.1f), Names{});  // held at its end, no second report

    ASSERT_TRUE(state->setAnimation(0, "hop", true));
    // 21 steps of 0.125 s make 2.625 s: five loops of 0.5 s and a quarter of a sixth. The step is
    // exact in binary, so no loop end slips into a neighbouring step.
    EXPECT_EQ(run(21, 0.125f), (Names{"hop", "hop", "hop", "hop", "hop"}));
    EXPECT_EQ(state->getCurrent(0)->completions, 5);
}

TEST_F(SkeletonTrackTest, ALongStalledStepReportsOneCompletion) {
    ASSERT_TRUE(state->setAnimation(0, "hop", true));
    EXPECT_EQ(run(1, 10.0f), Names{"hop"});
}

TEST_F(SkeletonTrackTest, AnEmptyAnimationCompletesOnceEvenWhenLooping) {
    ASSERT_TRUE(state->setAnimation(0, "still", true));
    EXPECT_EQ(run(5, 0.1f), Names{"still"});
}

TEST_F(SkeletonTrackTest, AQueuedAnimationTakesOverAtTheCompletionWithTheRestOfTheStep) {
    ASSERT_TRUE(state->setAnimation(0, "hop", false));
    ASSERT_TRUE(state->addAnimation(0, "wave", true, 0.0f));
    EXPECT_EQ(run(1, 0.4f), Names{});
    EXPECT_EQ(currentName(), "hop");
    EXPECT_EQ(run(1, 0.2f), Names{"hop"});
    EXPECT_EQ(currentName(), "wave");
    // 0.4 + 0.2 = 0.6 s is 0.1 s past the end of "hop", and that surplus is already on the new
    // entry's clock.
    EXPECT_NEAR(state->getCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(SkeletonTrackTest, AQueuedAnimationAfterALoopWaitsForTheEndOfTheCurrentLoop) {
    ASSERT_TRUE(state->setAnimation(0, "hop", true));
    run(1, 0.3f);
    ASSERT_TRUE(state->addAnimation(0, "wave", false, 0.0f));
    EXPECT_EQ(run(1, 0.1f), Names{});
    EXPECT_EQ(run(1, 0.15f), Names{"hop"});  // 0.55 s: one loop of 0.5 s ended
    EXPECT_EQ(currentName(), "wave");
    EXPECT_NEAR(state->getCurrent(0)->trackTime, 0.05f, 1e-5f);
}

TEST_F(SkeletonTrackTest, ADelayedQueuedAnimationStartsAfterItsDelay) {
    ASSERT_TRUE(state->setAnimation(0, "wave", true));
    ASSERT_TRUE(state->addAnimation(0, "hop", false, 0.3f));
    run(2, 0.1f);
    EXPECT_EQ(currentName(), "wave");
    // The 0.3 s run out inside the first 1 s loop of "wave", so a positive delay does not wait for
    // a completion.
    run(1, 0.1f + 1e-4f);
    EXPECT_EQ(currentName(), "hop");
}

TEST_F(SkeletonTrackTest, SetAnimationDropsTheQueue) {
    ASSERT_TRUE(state->setAnimation(0, "hop", false));
    ASSERT_TRUE(state->addAnimation(0, "wave", false, 0.0f));
    ASSERT_TRUE(state->setAnimation(0, "blink", false));
    // 1.1 s would also have completed "hop"; a replaced animation reports nothing.
    EXPECT_EQ(run(11, 0.1f), Names{"blink"});
    EXPECT_EQ(currentName(), "blink");
}

TEST_F(SkeletonTrackTest, AHigherTrackOverridesOnlyWhatItKeys) {
    ASSERT_TRUE(state->setAnimation(0, "hop", false));
    ASSERT_TRUE(state->setAnimation(1, "wave", false));
    run(1, 0.5f);
    state->apply(*skeleton);
    EXPECT_NEAR(skeleton->findBone("arm")->rotation, 45.0f, 1e-3f);  // from "wave"
    EXPECT_NEAR(skeleton->findBone("root")->x, 10.0f, 1e-3f);        // from "hop", not keyed by "wave"
    state->clearTrack(0);
    // With "hop" gone nothing keys the root, so x has to return from 10 to 0 instead of keeping
    // the last pose.
    state->apply(*skeleton);
    EXPECT_NEAR(skeleton->findBone("root")->x, 0.0f, 1e-3f);
}

TEST_F(SkeletonTrackTest, UnknownAnimationsAndTracksChangeNothing) {
    ASSERT_TRUE(state->setAnimation(0, "wave", true));
    EXPECT_EQ(state->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state->addAnimation(0, "dance", true, 0.0f), nullptr);
    EXPECT_EQ(state->setAnimation(-1, "wave", true), nullptr);
    EXPECT_EQ(state->setAnimation(AnimationState::MAX_TRACKS, "wave", true), nullptr);
    EXPECT_EQ(currentName(), "wave");
    EXPECT_EQ(state->getCurrent(99), nullptr);
    state->clearTrack(99);  // out of range: nothing happens
    EXPECT_EQ(currentName(), "wave");
}

}  // namespace
