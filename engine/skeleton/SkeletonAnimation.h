// The node that shows a skeleton: it poses its Skeleton from its AnimationState every frame and
// draws through plain child Sprites, one per slot in draw order, each placed from the pose. Any
// renderer draws it with no special code, and headless runs pose it the same way. The node may
// own its data or borrow data someone keeps alive longer (the game's shared cache).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace sugar {

class SkeletonAnimation : public Node {
public:
    // Called inside the node's update for every completion of that step, in track order.
    using CompletionListener = std::function<void(const TrackCompletion&)>;

    // Null for null data. With ownsData the node deletes the data when it is destroyed; without,
    // the data must outlive the node.
    static RefPtr<SkeletonAnimation> createWithData(const SkeletonData* data, bool ownsData);
    ~SkeletonAnimation() override;
    bool initWithData(const SkeletonData* data, bool ownsData);

    // Animation control; see AnimationState. The pose is not applied until the next update or
    // updatePose().
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    std::shared_ptr<TrackEntry> getCurrent(int track = 0) const { return state_->getCurrent(track); }
    void clearTrack(int track = 0) { state_->clearTrack(track); }
    void clearTracks() { state_->clearTracks(); }
    // Speed factor of the node's own time (1 = as authored; negative counts as 0).
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    float getTimeScale() const { return timeScale_; }

    void setCompletionListener(CompletionListener listener) { completionListener_ = std::move(listener); }

    // Advances the animations by dt x time scale, poses the bones and reports completions. The
    // slot sprites follow when the node is next drawn or a sprite is asked for, so a run without
    // a renderer (the simulator) does not pay for placing them.
    void update(float dt) override;
    // Applies the current pose to the bones and the slot sprites now, without advancing time.
    void updatePose();
    // Places the slot sprites from the pose if it changed, then draws as any node.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    const SkeletonData& getData() const { return *data_; }
    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    const SkeletonAnimationData* findAnimation(const std::string& name) const { return data_->findAnimation(name); }
    // The bone in the current pose; its world transform is in this node's space. Null if absent.
    const Bone* findBone(const std::string& name) const { return skeleton_->findBone(name); }
    // The sprite drawing a slot, placed from the current pose (null for an unknown slot).
    Sprite* getSlotSprite(const std::string& slotName);

    void onEnter() override;

protected:
    SkeletonAnimation() = default;

private:
    void poseBones();
    void syncSprites();

    const SkeletonData* data_ = nullptr;
    bool ownsData_ = false;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Sprite*> slotSprites_;  // children, one per slot in draw order
    std::vector<std::string> shownFrames_;
    bool spritesDirty_ = false;  // the pose changed since the sprites were placed
    float timeScale_ = 1.0f;
    CompletionListener completionListener_;
    std::vector<TrackCompletion> pending_;
};

}  // namespace sugar
