// Reading skeleton files: a valid file gives bones, slots, attachments and animations as written
// (load scale applied to lengths only); every malformed file is refused with a message that
// names the place, and nothing is half-loaded.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace sugar;
using sugar::testing::loadProbeSkeleton;
using sugar::testing::probeSkeletonText;

namespace {

// The expected values belong to the shared probe skeleton that SkeletonTestSupport.h supplies, so
// a change to the probe has to be matched here. Size checks that guard an index use ASSERT, which
// ends the test before a short vector is read out of range; plain value checks use EXPECT, so one
// wrong field does not hide the others.
TEST(SkeletonJsonTest, ReadsBonesSlotsAttachmentsAndAnimations) {
    auto data = loadProbeSkeleton();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "probe");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].name, "hand");
    // A parent is held as an index into the bones list, not as a name. It is smaller than the
    // bone's own index, here 1 for bone 2, because the reader refuses a parent that is not given
    // earlier.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 100.0f);
    // The two scale factors differ, so a reader that swapped x and y would fail here.
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleY, 1.0f);

    ASSERT_EQ(data->slots.size(), 2u);
    const SlotData& glow = data->slots[1];
    // The slot's bone is also an index: 2 is the "hand" checked above.
    EXPECT_EQ(glow.bone, 2);
    EXPECT_TRUE(glow.additive);
    EXPECT_FALSE(data->slots[0].additive);
    EXPECT_EQ(glow.color, Color4B(255, 255, 255, 128));
    EXPECT_EQ(glow.attachment, "");  // no attachment in the setup pose
    ASSERT_EQ(glow.attachments.size(), 2u);
    EXPECT_EQ(glow.attachments[0].frame, "spine/probe/glow");
    EXPECT_FLOAT_EQ(glow.attachments[0].width, 20.0f);
    EXPECT_FLOAT_EQ(glow.attachments[0].height, 10.0f);

    // The duration is the last key's time unless the file gives a longer one.
    ASSERT_TRUE(data->findAnimation("wave"));
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("hop")->duration, 0.5f);
    // An animation may have zero length, so code that wraps time by the duration has to allow for
    // 0.
    EXPECT_FLOAT_EQ(data->findAnimation("still")->duration, 0.0f);
    EXPECT_EQ(data->findAnimation("hop")->boneTimelines.size(), 2u);
    EXPECT_EQ(data->findAnimation("blink")->attachmentTimelines[0].keys[2].attachment, "");
    // An unknown name gives null, not an error, so callers have to check before dereferencing.
    EXPECT_EQ(data->findAnimation("missing"), nullptr);
}

// Loads the same probe at scale 2 and compares it with the values known at scale 1: a bone's x
// goes from 100 to 200 and an attachment's width from 20 to 40, while the hand's x scale stays 2.
TEST(SkeletonJsonTest, TheLoadScaleScalesLengthsButNotAnglesOrFactors) {
    auto data = loadProbeSkeleton(2.0f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].x, 200.0f);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->slots[1].attachments[0].x, 10.0f);
    EXPECT_FLOAT_EQ(data->slots[1].attachments[0].width, 40.0f);
    const SkeletonAnimationData& hop = *data->findAnimation("hop");
    EXPECT_FLOAT_EQ(hop.boneTimelines[0].keys[1].x, 20.0f);  // translate: a length
    EXPECT_FLOAT_EQ(hop.boneTimelines[1].keys[1].y, 3.0f);   // scale: a factor
    // A rotate key keeps its angle in x, the same field a translate key uses for a length. The
    // load scale therefore has to depend on the kind of timeline: 90 degrees stays 90.
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->boneTimelines[0].keys[1].x, 90.0f);
}

// One row of the refusal table. The description also becomes the test's name, so it must stay
// unique once its punctuation and spaces have been replaced.
struct BadSkeleton {
    const char* what;
    std::string json;
    const char* messagePart;  // the refusal must name this place or reason
};

// Builds a skeleton of parentless bones b0, b1 and so on. The names are all different, so the
// duplicate-name check cannot refuse the file before the bone limit does. The first bone is
// written outside the loop, so a count of 0 still gives one bone.
std::string manyBones(int count) {
    std::string bones = "{\"name\":\"b0\"}";
    for (int i = 1; i < count; ++i) bones += ",{\"name\":\"b" + std::to_string(i) + "\"}";
    return "{\"bones\":[" + bones + "]}";
}

// Wraps the text as the value of "anim" in a file that has one bone "root" and one slot "s" with
// attachment "a", so a refusal comes from the animation itself. The text goes in unquoted and
// unchecked: "5" yields "anim":5.
std::string withAnimation(const std::string& animation) {
    return R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root",
      "attachments":[{"name":"a","frame":"f","size":[1,1]}]}],"animations":{"anim":)" + animation + "}}";
}

class SkeletonJsonRefusalTest : public ::testing::TestWithParam<BadSkeleton> {};

// Runs once per table row. The load scale is a valid 1, which leaves the text as the only cause of
// refusal. The message is matched by substring, so a row may give just the end of a path; an empty
// part would match any message and prove nothing.
TEST_P(SkeletonJsonRefusalTest, IsRefusedWithAMessage) {
    std::string error;
    auto data = readSkeletonJson(GetParam().json, 1.0f, error);
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << "message: " << error;
}

// Each row breaks one rule and expects the message for that rule. In the first, the text is 11
// bytes long, so "byte 11" is the offset just past its end, where the array is left open. The
// nested arrays go 100000 deep and must end in an ordinary refusal, not exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SkeletonJsonRefusalTest,
    ::testing::Values(
        BadSkeleton{"not json", "{\"bones\": [", "bad JSON at byte 11"},
        BadSkeleton{"top is not an object", "[1, 2]", "skeleton: expected an object"},
        BadSkeleton{"deeply nested arrays", std::string(100000, '[') + std::string(100000, ']'), "expected an object"},
        BadSkeleton{"no bones", R"({"bones": []})", "skeleton.bones: a skeleton needs at least one bone"},
        BadSkeleton{"bone is not an object", R"({"bones": [5]})", "skeleton.bones[0]: expected an object"},
        BadSkeleton{"bone without a name", R"({"bones": [{"x": 1}]})", "bones[0].name: missing"},
        BadSkeleton{"two bones of one name", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name"},
        BadSkeleton{"parent given after the child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                    "bones[0].parent: no earlier bone"},
        BadSkeleton{"coordinate out of range", R"({"bones": [{"name": "a", "x": 1e9}]})", "bones[0].x: out of range"},
        BadSkeleton{"scale out of range", R"({"bones": [{"name": "a", "scale": [1, 1e6]}]})", "bones[0].scale"},
        BadSkeleton{"too many bones", manyBones(SKELETON_MAX_BONES + 1), "skeleton.bones: more than 256"},
        BadSkeleton{"slot on a missing bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "x"}]})",
                    "slots[0].bone: no bone called \"x\""},
        BadSkeleton{"slot shows an attachment it lacks",
                    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachment": "a"}]})",
                    "slots[0].attachment"},
        BadSkeleton{"attachment without a size",
                    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachments": [{"name": "a", "frame": "f"}]}]})",
                    "slots[0].attachments[0].size: missing"},
        BadSkeleton{"negative size",
                    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachments": [{"name": "a", "frame": "f", "size": [-1, 2]}]}]})",
                    "attachments[0].size"},
        BadSkeleton{"attachment without a frame",
                    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "attachments": [{"name": "a", "size": [1, 1]}]}]})",
                    "attachments[0].frame: missing"},
        BadSkeleton{"unknown blend", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "blend": "screen"}]})",
                    "slots[0].blend"},
        BadSkeleton{"colour channel above 255",
                    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": [300, 0, 0]}]})",
                    "slots[0].color"},
        BadSkeleton{"animation is not an object", withAnimation("5"), "skeleton.animations.anim: expected an object"},
        BadSkeleton{"timeline of a missing bone", withAnimation(R"({"bones": {"arm": {"rotate": [{"time": 0}]}}})"),
                    "animations.anim.bones.arm: no bone of that name"},
        BadSkeleton{"misspelt timeline", withAnimation(R"({"bones": {"root": {"rotation": [{"time": 0}]}}})"),
                    "bones.root.rotation: unknown bone timeline"},
        BadSkeleton{"timeline without keys", withAnimation(R"({"bones": {"root": {"rotate": []}}})"),
                    "bones.root.rotate: a timeline needs at least one key"},
        BadSkeleton{"key without a time", withAnimation(R"({"bones": {"root": {"rotate": [{"angle": 3}]}}})"),
                    "rotate[0].time: missing"},
        BadSkeleton{"negative time", withAnimation(R"({"bones": {"root": {"rotate": [{"time": -1}]}}})"),
                    "rotate[0].time: out of range"},
        BadSkeleton{"keys out of order",
                    withAnimation(R"({"bones": {"root": {"translate": [{"time": 1}, {"time": 0.5}]}}})"),
                    "translate[1].time: keys must be in time order"},
        BadSkeleton{"curve x outside 0..1",
                    withAnimation(R"({"bones": {"root": {"scale": [{"time": 0, "curve": [1.5, 0, 0.5, 1]}, {"time": 1}]}}})"),
                    "scale[0].curve: control x values lie in 0..1"},
        BadSkeleton{"unknown curve name",
                    withAnimation(R"({"bones": {"root": {"rotate": [{"time": 0, "curve": "smooth"}]}}})"),
                    "rotate[0].curve"},
        BadSkeleton{"curve with three numbers",
                    withAnimation(R"({"bones": {"root": {"rotate": [{"time": 0, "curve": [0, 0, 1]}]}}})"),
                    "rotate[0].curve"},
        BadSkeleton{"slot timeline of a missing slot", withAnimation(R"({"slots": {"t": {"color": [{"time": 0, "color": [1, 2, 3]}]}}})"),
                    "animations.anim.slots.t: no slot of that name"},
        BadSkeleton{"colour key without a colour", withAnimation(R"({"slots": {"s": {"color": [{"time": 0}]}}})"),
                    "color[0].color: missing"},
        BadSkeleton{"attachment key naming another attachment",
                    withAnimation(R"({"slots": {"s": {"attachment": [{"time": 0, "name": "b"}]}}})"),
                    "attachment[0].name: the slot has no attachment called \"b\""},
        BadSkeleton{"attachment key without a name", withAnimation(R"({"slots": {"s": {"attachment": [{"time": 0}]}}})"),
                    "attachment[0].name: missing"},
        BadSkeleton{"duration shorter than the keys",
                    withAnimation(R"({"duration": 0.5, "bones": {"root": {"rotate": [{"time": 1}]}}})"),
                    "anim.duration: shorter than the animation's last key"}),
    [](const ::testing::TestParamInfo<BadSkeleton>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, so "curve x outside 0..1"
        // becomes "curve_x_outside_0__1". The cast matters because isalnum is undefined for
        // negative char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The text is the valid probe, so only the scale can cause the refusal. NaN is listed because it
// compares false with everything: a check written as scale <= 0 would let it through.
TEST(SkeletonJsonTest, RefusesALoadScaleThatIsNotPositive) {
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Declared inside the loop so that a message left from one scale cannot satisfy the check
        // for the next.
        std::string error;
        EXPECT_EQ(readSkeletonJson(probeSkeletonText(), scale, error), nullptr) << scale;
        EXPECT_NE(error.find("load scale"), std::string::npos) << error;
    }
}

}  // namespace
