// The game's skeleton animation node: the engine's skeleton node built over skeleton data that
// the process-wide cache owns (the node only borrows it). SpineActor wraps it; game code should
// go through SpineActor, which fixes when poses apply and when completions are delivered.
#pragma once

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"

class SkeletonAnimationEx : public sugar::SkeletonAnimation {
public:
    // Null for null data. With ownsData false (the game's use) the data must outlive the node.
    static sugar::RefPtr<SkeletonAnimationEx> createWithData(const sugar::SkeletonData* data, bool ownsData);

private:
    SkeletonAnimationEx() = default;
};
