// Fuzz target for the skeleton reader: any bytes must give either skeleton data or a refusal
// with a message, without crash, hang or out-of-bounds access. Data that loads is posed with
// every animation at its start, middle and end, looping and not, and played on two tracks, so
// the runtime's index use and time handling are exercised on whatever the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto skeletonData = sugar::readSkeletonJson(text, 1.0f, error);
    if (!skeletonData) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    for (std::size_t i = 0; i < skeletonData->bones.size(); ++i) {
        if (skeletonData->bones[i].parent >= static_cast<int>(i)) std::abort();  // parents come first
    }
    sugar::Skeleton skeleton(*skeletonData);
    for (const sugar::SkeletonAnimationData& animation : skeletonData->animations) {
        for (float t : {0.0f, animation.duration * 0.5f, animation.duration, animation.duration * 2.5f}) {
            for (bool loop : {false, true}) {
                skeleton.setToSetupPose();
                sugar::applyAnimation(animation, skeleton, t, loop);
                skeleton.updateWorldTransform();
                (void)skeleton.getBounds();
            }
        }
    }
    sugar::AnimationState state(*skeletonData);
    std::vector<sugar::TrackCompletion> completions;
    for (std::size_t i = 0; i < skeletonData->animations.size() && i < 8; ++i) {
        state.setAnimation(0, skeletonData->animations[i].name, true);
        state.addAnimation(1, skeletonData->animations[i].name, false, 0.0f);
        for (int frame = 0; frame < 4; ++frame) {
            state.update(0.25f, completions);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    return 0;
}
