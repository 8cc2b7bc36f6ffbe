#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace sugar {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with control values p1 and p2, at parameter s.
float bezier(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

float bezierSlope(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

}  // namespace

float SkeletonCurve::apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    // The control x values lie in 0..1 (the reader refuses others), so x(s) rises monotonically
    // and one s answers each t. Newton steps converge in a few iterations on smooth curves; the
    // bisection bracket keeps flat stretches (slope near 0) from wandering, and the fixed
    // iteration count bounds the work whatever the curve.
    float lo = 0.0f, hi = 1.0f, s = t;
    for (int i = 0; i < 24; ++i) {
        const float x = bezier(cx1, cx2, s) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0.0f) hi = s; else lo = s;
        const float slope = bezierSlope(cx1, cx2, s);
        float next = slope > 1e-6f ? s - x / slope : 0.5f * (lo + hi);
        if (next <= lo || next >= hi) next = 0.5f * (lo + hi);
        s = next;
    }
    return bezier(cy1, cy2, s);
}

int SlotData::findAttachment(const std::string& attachmentName) const {
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        if (attachments[i].name == attachmentName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findBone(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return static_cast<int>(i);
    }
    return -1;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& animationName) const {
    for (const SkeletonAnimationData& animation : animations) {
        if (animation.name == animationName) return &animation;
    }
    return nullptr;
}

}  // namespace sugar
