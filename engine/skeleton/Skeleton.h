// One posable instance of shared skeleton data: the current local pose of every bone, the colour
// and attachment of every slot, and the bones' world transforms (in the skeleton node's space)
// computed from the pose. Animations write the pose (applyAnimation); nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace sugar {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose: design units in the parent's space, degrees counter-clockwise, scale factors.
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // Bone space to skeleton space; valid after Skeleton::updateWorldTransform.
    AffineTransform world;

    const std::string& getName() const { return data->name; }
    Vec2 getWorldPosition() const { return {world.tx, world.ty}; }
    // Degrees counter-clockwise of the bone's x axis in skeleton space.
    float getWorldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4B color = Color4B::WHITE;
    int attachment = -1;  // index into data->attachments; -1 shows nothing

    const std::string& getName() const { return data->name; }
    const RegionAttachment* getAttachment() const;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return *data_; }
    // Bones and slots in the data's order (slots back to front).
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    std::vector<Slot>& getSlots() { return slots_; }
    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);

    // Bones, slot colours and attachments back to the setup pose.
    void setToSetupPose();
    // Recomputes every bone's world transform from the local poses (parents come first).
    void updateWorldTransform();

    // The transform from an attachment's own space (its picture centred at the origin, one unit
    // per design unit of its size) to skeleton space, for the slot's current bone pose.
    AffineTransform getAttachmentTransform(const Slot& slot, const RegionAttachment& region) const;
    // The axis-aligned box around the attachments shown now, in skeleton space; ZERO when none.
    Rect getBounds() const;

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

// Poses the skeleton for `seconds` into the animation: a looping animation wraps around its
// duration, another holds its last pose from its end on. Only the bones and slots the animation
// keys are touched, so several animations can be layered in turn over a setup pose.
void applyAnimation(const SkeletonAnimationData& animation, Skeleton& skeleton, float seconds, bool loop);

}  // namespace sugar
