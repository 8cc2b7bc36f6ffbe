// Posing a skeleton at a time: curves between keys, bone values relative to the setup pose,
// slot colours and stepped attachments, loops wrapping and ends holding, and world transforms
// through the bone hierarchy.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/Skeleton.h"

using namespace sugar;
using sugar::testing::loadProbeSkeleton;

namespace {

constexpr float kTolerance = 1e-3f;

TEST(SkeletonCurveTest, LinearSteppedAndBezierCurves) {
    const SkeletonCurve linear;
    const SkeletonCurve stepped{SkeletonCurve::Kind::Stepped};
    // The standard ease-in-out: slow at both ends, symmetric around the middle.
    const SkeletonCurve ease{SkeletonCurve::Kind::Bezier, 0.42f, 0.0f, 0.58f, 1.0f};
    // Control points on the diagonal make the Bezier a straight line.
    const SkeletonCurve straight{SkeletonCurve::Kind::Bezier, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f};
    // A back-out overshoots 1 before settling.
    const SkeletonCurve backOut{SkeletonCurve::Kind::Bezier, 0.3f, 1.6f, 0.6f, 1.0f};
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(linear.apply(t), t, kTolerance) << t;
        EXPECT_NEAR(straight.apply(t), t, kTolerance) << t;
        EXPECT_NEAR(ease.apply(t) + ease.apply(1.0f - t), 1.0f, kTolerance) << t;
    }
    EXPECT_FLOAT_EQ(stepped.apply(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.apply(1.0f), 1.0f);
    EXPECT_NEAR(ease.apply(0.0f), 0.0f, kTolerance);
    EXPECT_NEAR(ease.apply(1.0f), 1.0f, kTolerance);
    EXPECT_LT(ease.apply(0.2f), 0.2f);
    EXPECT_GT(ease.apply(0.8f), 0.8f);
    EXPECT_GT(backOut.apply(0.6f), 1.0f);
    // Times outside 0..1 are clamped.
    EXPECT_NEAR(ease.apply(-3.0f), 0.0f, kTolerance);
    EXPECT_NEAR(ease.apply(7.0f), 1.0f, kTolerance);
}

class SkeletonPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = loadProbeSkeleton();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    void poseAt(const char* animation, float seconds, bool loop = false) {
        skeleton->setToSetupPose();
        applyAnimation(*data->findAnimation(animation), *skeleton, seconds, loop);
        skeleton->updateWorldTransform();
    }
    const Bone& bone(const char* name) { return *skeleton->findBone(name); }
    const Slot& slot(const char* name) { return *skeleton->findSlot(name); }

    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonPoseTest, SetupPoseWorldPositionsFollowTheHierarchy) {
    EXPECT_NEAR(bone("arm").getWorldPosition().x, 100.0f, kTolerance);
    EXPECT_NEAR(bone("hand").getWorldPosition().x, 150.0f, kTolerance);
    EXPECT_NEAR(bone("hand").getWorldPosition().y, 0.0f, kTolerance);
    EXPECT_EQ(slot("body").getAttachment()->name, "body");
    EXPECT_EQ(slot("glow").getAttachment(), nullptr);
}

TEST_F(SkeletonPoseTest, RotationTurnsTheChildBonesAroundTheirParent) {
    struct Row {
        float seconds;
        float armDegrees;
    };
    for (const Row row : {Row{0.0f, 0.0f}, Row{0.5f, 45.0f}, Row{1.0f, 90.0f}, Row{2.0f, 90.0f}}) {
        poseAt("wave", row.seconds);
        EXPECT_NEAR(bone("arm").rotation, row.armDegrees, kTolerance) << row.seconds;
        // The hand sits 50 units along the arm's x axis, counter-clockwise from the x axis.
        const float r = row.armDegrees * 3.14159265f / 180.0f;
        EXPECT_NEAR(bone("hand").getWorldPosition().x, 100.0f + 50.0f * std::cos(r), kTolerance) << row.seconds;
        EXPECT_NEAR(bone("hand").getWorldPosition().y, 50.0f * std::sin(r), kTolerance) << row.seconds;
        EXPECT_NEAR(bone("hand").getWorldRotation(), row.armDegrees, kTolerance) << row.seconds;
    }
}

TEST_F(SkeletonPoseTest, ALoopWrapsAroundItsDurationAndAnotherHoldsItsEnd) {
    poseAt("wave", 1.25f, true);
    EXPECT_NEAR(bone("arm").rotation, 22.5f, kTolerance);
    poseAt("wave", 1.25f, false);
    EXPECT_NEAR(bone("arm").rotation, 90.0f, kTolerance);
}

TEST_F(SkeletonPoseTest, TranslateAddsToTheSetupAndScaleMultipliesIt) {
    // The stepped key holds its value until the next key.
    poseAt("hop", 0.2f);
    EXPECT_NEAR(bone("root").x, 0.0f, kTolerance);
    poseAt("hop", 0.25f);
    EXPECT_NEAR(bone("root").x, 10.0f, kTolerance);
    EXPECT_NEAR(bone("root").y, 20.0f, kTolerance);
    EXPECT_NEAR(bone("arm").getWorldPosition().x, 110.0f, kTolerance);
    // The hand's setup scale (2, 1) times the keyed (0.75, 2) halfway.
    EXPECT_NEAR(bone("hand").scaleX, 1.5f, kTolerance);
    EXPECT_NEAR(bone("hand").scaleY, 2.0f, kTolerance);
    poseAt("wave", 0.0f);  // a fresh setup pose: nothing of "hop" remains
    EXPECT_NEAR(bone("root").x, 0.0f, kTolerance);
    EXPECT_NEAR(bone("hand").scaleX, 2.0f, kTolerance);
}

TEST_F(SkeletonPoseTest, ColoursBlendAndAttachmentsStep) {
    struct Row {
        float seconds;
        const char* glowAttachment;  // null: nothing shown
        Color4B bodyColor;
    };
    // Times where no channel lands on a half, so rounding is exact.
    for (const Row row : {Row{0.0f, nullptr, Color4B(255, 255, 255, 255)}, Row{0.2f, "glow", Color4B(215, 235, 255, 204)},
                          Row{0.4f, "glow", Color4B(175, 215, 255, 153)}, Row{0.6f, "spark", Color4B(135, 195, 255, 102)},
                          Row{0.8f, nullptr, Color4B(95, 175, 255, 51)}, Row{1.0f, nullptr, Color4B(55, 155, 255, 0)}}) {
        poseAt("blink", row.seconds);
        const RegionAttachment* shown = slot("glow").getAttachment();
        if (row.glowAttachment) {
            ASSERT_NE(shown, nullptr) << row.seconds;
            EXPECT_EQ(shown->name, row.glowAttachment) << row.seconds;
        } else {
            EXPECT_EQ(shown, nullptr) << row.seconds;
        }
        EXPECT_EQ(slot("body").color, row.bodyColor) << row.seconds;
    }
}

TEST_F(SkeletonPoseTest, BoundsCoverTheShownAttachments) {
    // Only the body (40 x 60 around the root) shows in the setup pose.
    const Rect setup = skeleton->getBounds();
    EXPECT_NEAR(setup.getMinX(), -20.0f, kTolerance);
    EXPECT_NEAR(setup.getMaxY(), 30.0f, kTolerance);
    // The glow is 20 x 10 at x 5 of the hand, whose x scale is 2: 40 wide around x 160.
    poseAt("blink", 0.3f);
    const Rect withGlow = skeleton->getBounds();
    EXPECT_NEAR(withGlow.getMaxX(), 180.0f, kTolerance);
    EXPECT_NEAR(withGlow.getMinX(), -20.0f, kTolerance);
}

}  // namespace
