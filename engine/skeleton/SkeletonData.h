// Skeleton data: the shared, read-only description of one skeletal animation (bones in setup
// pose, slots in draw order, region attachments naming sprite frames, and named animations made
// of keyframed timelines). Loaded once per process and shared by every node that shows it;
// nothing here changes after loading. Read from our JSON format (see SkeletonJson.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace sugar {

// How a value moves from one key to the next. Times and values are normalised to 0..1 between
// the two keys; a Bezier curve is the cubic from (0, 0) to (1, 1) through its two control points.
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

    // The eased fraction (0..1 in, the curve's y out) for the normalised time t in 0..1.
    float apply(float t) const;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0.0f, y = 0.0f;  // design units, in the parent bone's space
    float rotation = 0.0f;     // degrees, counter-clockwise (y up)
    float scaleX = 1.0f, scaleY = 1.0f;
};

// A picture fixed to a slot's bone: a sprite frame shown width x height design units, centred at
// (x, y) of the bone's space and turned by `rotation` degrees counter-clockwise.
struct RegionAttachment {
    std::string name;
    std::string frame;
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float width = 0.0f, height = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; "" for none
    Color4B color = Color4B::WHITE;
    bool additive = false;
    std::vector<RegionAttachment> attachments;  // the attachments this slot can show

    // Index into `attachments`, -1 when the slot has none of that name.
    int findAttachment(const std::string& attachmentName) const;
};

// Bone timelines are relative to the setup pose: translate adds to (x, y), rotate adds degrees,
// scale multiplies. Slot timelines set the value itself.
struct BoneKey {
    float time = 0.0f;  // seconds from the start of the animation
    float x = 0.0f, y = 0.0f;  // rotate uses x only
    SkeletonCurve curve;       // towards the next key
};

struct BoneTimeline {
    enum class Kind { Translate, Rotate, Scale };
    int bone = 0;
    Kind kind = Kind::Translate;
    std::vector<BoneKey> keys;  // at least one, times not decreasing
};

struct ColorKey {
    float time = 0.0f;
    Color4B color = Color4B::WHITE;
    SkeletonCurve curve;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

// Attachment changes are stepped: the named attachment (or none, "") shows from its key on.
struct AttachmentKey {
    float time = 0.0f;
    std::string attachment;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;  // seconds; at least the time of the last key
    std::vector<BoneTimeline> boneTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
};

class SkeletonData {
public:
    std::string name;
    // Logical name of the sprite atlas holding the attachments' frames ("" when the frames come
    // from atlases loaded anyway).
    std::string atlas;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in setup draw order, back to front
    std::vector<SkeletonAnimationData> animations;

    // Index, or -1 when absent.
    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    // Null when absent.
    const SkeletonAnimationData* findAnimation(const std::string& animationName) const;
};

}  // namespace sugar
