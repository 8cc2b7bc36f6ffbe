// SpineActor: how the game shows every skeletal animation (characters, logo, curtain, effects).
// A plain node holding one SkeletonAnimationEx child over cached shared data. Starting an
// animation applies its first pose at once, so the next drawn frame shows it; completion
// callbacks run at the start of the next frame, outside the animation's own update, so that a
// callback may replace the listener or start another animation on the same node.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/AnimationState.h"
#include "pro/SkeletonAnimationEx.h"

class SpineActor : public sugar::Node {
public:
    // Gets the entry that completed (still valid while the callback runs).
    using CompleteCallback = std::function<void(sugar::TrackEntry*)>;

    // Null when the skeleton "spine/<name>.json" cannot be loaded.
    static sugar::RefPtr<SpineActor> create(const std::string& name);
    ~SpineActor() override;
    // Takes the shared data from the cache (loading it on first use) and adds the animation node
    // as child; false when the data cannot be loaded.
    bool initWithFile(const std::string& name);

    // Starts the animation on the track and poses it at once. Null (nothing changes) for an
    // animation the skeleton does not have.
    std::shared_ptr<sugar::TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation after the track's current one (starts at once on an empty track).
    std::shared_ptr<sugar::TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    // The callback for completions on every track; replaces the previous one, and an empty
    // callable removes it. A completion already on its way to the next frame is dropped when the
    // listener is replaced or removed before it arrives, or when the actor is cleaned up.
    void setCompleteListener(CompleteCallback callback);

    const sugar::SkeletonAnimationData* findAnimation(const std::string& name) const;
    const sugar::Bone* findBone(const std::string& name) const;
    // The bone's position in world space (ZERO for an unknown bone).
    sugar::Vec2 getBoneWorldPosition(const std::string& name) const;
    const std::string& getSkeletonName() const { return _skeletonName; }
    SkeletonAnimationEx* getAnimation() const { return _animation; }

    void cleanup() override;

private:
    void onTrackComplete(const sugar::TrackCompletion& completion);

    SkeletonAnimationEx* _animation = nullptr;  // child
    std::string _skeletonName;
    CompleteCallback _callback;
    unsigned _listenerGeneration = 0;
};
