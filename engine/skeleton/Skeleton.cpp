/*
 * Samples animation keys into local bone poses and slot looks, then chains the local poses into
 * skeleton-space transforms. applyAnimation writes bones and slots but leaves the world transforms
 * alone, so updateWorldTransform has to follow the last pose change before attachment transforms
 * or bounds are read. Bones and slots keep the indexes of their data entries and point into that
 * data, which must therefore outlive the skeleton and not be moved.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sugar {

namespace {

constexpr float kRadiansPerDegree = static_cast<float>(std::numbers::pi) / 180.0f;

// Translate, then rotate counter-clockwise, then scale: the local transform of a bone or of an
// attachment.
AffineTransform localTransform(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degrees * kRadiansPerDegree;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // The first pair is where the x axis lands, the second the y axis. At 90 degrees with scaleX
    // 2, the x axis becomes (0, 2).
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

// The key pair around `time`: the index of the last key at or before it. Callers have handled
// times before the first key and at or after the last.
template <class Key>
std::size_t segmentOf(const std::vector<Key>& keys, float time) {
    // Finds the first key strictly later than `time`, so stepping back one gives the last of
    // several keys sharing a time: times 0, 1, 1, 2 at time 1 give index 2. A time before the
    // first key would wrap the unsigned result.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<std::size_t>(after - keys.begin()) - 1;
}

// The eased fraction of the way from keys[i] to keys[i + 1] at `time`.
template <class Key>
float fractionOf(const std::vector<Key>& keys, std::size_t i, float time) {
    const float span = keys[i + 1].time - keys[i].time;
    // A zero span counts as finished, which avoids dividing by zero.
    const float t = span > 0.0f ? (time - keys[i].time) / span : 1.0f;
    return keys[i].curve.apply(t);
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float f) {
    // Clamped before the cast because an eased fraction outside 0..1 can overshoot, and converting
    // an out-of-range float to a byte is undefined. Halfway from 0 to 255 is 127.5, which rounds
    // to 128.
    const float v = std::round(lerp(static_cast<float>(a), static_cast<float>(b), f));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// The (x, y) value of a bone timeline at `time`.
void boneValue(const std::vector<BoneKey>& keys, float time, float& x, float& y) {
    // The keys must not be empty. Holding the end values here and below also ensures that keys[i +
    // 1] exists later. With linear keys x = 0 at 0 s and x = 10 at 2 s, time 0.5 gives fraction
    // 0.25 and x = 2.5.
    if (time <= keys.front().time) {
        x = keys.front().x;
        y = keys.front().y;
        return;
    }
    if (time >= keys.back().time) {
        x = keys.back().x;
        y = keys.back().y;
        return;
    }
    const std::size_t i = segmentOf(keys, time);
    const float f = fractionOf(keys, i, time);
    x = lerp(keys[i].x, keys[i + 1].x, f);
    y = lerp(keys[i].y, keys[i + 1].y, f);
}

Color4B colorValue(const std::vector<ColorKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().color;
    if (time >= keys.back().time) return keys.back().color;
    const std::size_t i = segmentOf(keys, time);
    const float f = fractionOf(keys, i, time);
    const Color4B& a = keys[i].color;
    const Color4B& b = keys[i + 1].color;
    return {lerpByte(a.r, b.r, f), lerpByte(a.g, b.g, f), lerpByte(a.b, b.b, f), lerpByte(a.a, b.a, f)};
}

}  // namespace

// The result lies within -180..180, so an unscaled root bone turned by 270 degrees reads as -90.
float Bone::getWorldRotation() const { return std::atan2(world.b, world.a) / kRadiansPerDegree; }

const RegionAttachment* Slot::getAttachment() const {
    if (attachment < 0 || static_cast<std::size_t>(attachment) >= data->attachments.size()) return nullptr;
    return &data->attachments[static_cast<std::size_t>(attachment)];
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
    bones_.resize(data.bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data.bones[i];
        bones_[i].parent = data.bones[i].parent;
    }
    slots_.resize(data.slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data.slots[i];
    // Leaves a new skeleton ready to read, with world transforms matching its setup pose.
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

const Bone* Skeleton::findBone(const std::string& name) const {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::setToSetupPose() {
    for (Bone& bone : bones_) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
    for (Slot& slot : slots_) {
        slot.color = slot.data->color;
        // An unknown attachment name also gives -1, so the slot shows nothing.
        slot.attachment = slot.data->attachment.empty() ? -1 : slot.data->findAttachment(slot.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        const AffineTransform local = localTransform(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        // The reader guarantees that a parent comes before its children.
        bone.world = bone.parent < 0 ? local : bones_[static_cast<std::size_t>(bone.parent)].world.after(local);
    }
}

AffineTransform Skeleton::getAttachmentTransform(const Slot& slot, const RegionAttachment& region) const {
    const Bone& bone = bones_[static_cast<std::size_t>(slot.data->bone)];
    // Scale stays 1 because the region's size is not part of this transform; callers bring it in
    // themselves, as getBounds does with its box.
    return bone.world.after(localTransform(region.x, region.y, region.rotation, 1.0f, 1.0f));
}

Rect Skeleton::getBounds() const {
    bool any = false;
    Rect bounds;
    for (const Slot& slot : slots_) {
        const RegionAttachment* region = slot.getAttachment();
        if (!region) continue;
        const Rect box = getAttachmentTransform(slot, *region)
                             .applyToRect(Rect(-region->width * 0.5f, -region->height * 0.5f, region->width, region->height));
        // The first box replaces the default rectangle rather than joining it, so that placeholder
        // cannot stretch the result. Slot colour is not consulted: a fully transparent attachment
        // still counts.
        bounds = any ? bounds.unionWithRect(box) : box;
        any = true;
    }
    return any ? bounds : Rect::ZERO;
}

void applyAnimation(const SkeletonAnimationData& animation, Skeleton& skeleton, float seconds, bool loop) {
    float time = std::max(seconds, 0.0f);
    // For a duration of 2, 5 seconds becomes 1 when looping and 2 otherwise; exactly 2 wraps to 0.
    // A looping animation of zero length takes the other branch, since fmod by zero gives NaN.
    if (loop && animation.duration > 0.0f) {
        time = std::fmod(time, animation.duration);
    } else {
        time = std::min(time, animation.duration);
    }
    std::vector<Bone>& bones = skeleton.getBones();
    for (const BoneTimeline& timeline : animation.boneTimelines) {
        Bone& bone = bones[static_cast<std::size_t>(timeline.bone)];
        float x = 0.0f, y = 0.0f;
        boneValue(timeline.keys, time, x, y);
        switch (timeline.kind) {
            case BoneTimeline::Kind::Translate:
                // Keys are relative to the setup pose, not the current one, so applying twice does
                // not accumulate and a later animation replaces an earlier one's value.
                // Translation and rotation add; scale multiplies, so setup 2 with key 1.5 gives 3.
                bone.x = bone.data->x + x;
                bone.y = bone.data->y + y;
                break;
            case BoneTimeline::Kind::Rotate: bone.rotation = bone.data->rotation + x; break;
            case BoneTimeline::Kind::Scale:
                bone.scaleX = bone.data->scaleX * x;
                bone.scaleY = bone.data->scaleY * y;
                break;
        }
    }
    std::vector<Slot>& slots = skeleton.getSlots();
    for (const ColorTimeline& timeline : animation.colorTimelines) {
        // Unlike bone keys, a colour key replaces the setup colour outright.
        slots[static_cast<std::size_t>(timeline.slot)].color = colorValue(timeline.keys, time);
    }
    for (const AttachmentTimeline& timeline : animation.attachmentTimelines) {
        // Before its first key an attachment timeline leaves the slot as it is.
        if (time < timeline.keys.front().time) continue;
        Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
        // No end check is needed: past the last key segmentOf returns that key, and no following
        // key is read.
        const AttachmentKey& key = timeline.keys[segmentOf(timeline.keys, time)];
        slot.attachment = key.attachment.empty() ? -1 : slot.data->findAttachment(key.attachment);
    }
}

}  // namespace sugar
