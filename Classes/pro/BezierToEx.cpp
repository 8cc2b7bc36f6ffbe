#include "pro/BezierToEx.h"

#include "engine/core/Node.h"
#include "pro/Math.h"

namespace pro {

using sugar::Vec2;

sugar::RefPtr<BezierToEx> BezierToEx::create(float duration, const sugar::BezierConfig& config) {
    auto action = sugar::make<BezierToEx>();
    if (!action->initWithDuration(duration, config)) return nullptr;
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> BezierToEx::clone() const { return create(duration_, toConfig_); }

void BezierToEx::startWithTarget(sugar::Node* target) {
    // The base turns the absolute points into offsets from the start (getConfig()).
    BezierTo::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void BezierToEx::update(float t) {
    if (!target_) return;
    const Vec2 offset = sugar::bezierOffsetAt(getConfig(), t);
    const Vec2 current = target_->getPosition();
    // Someone else moved the node since the last frame: the whole curve moves with it.
    if (current != previous_) start_ += current - previous_;
    // The last frame lands exactly on the configured end (plus any shift).
    const Vec2 shift = start_ - initialPosition_;
    const Vec2 next = t == 1.0f ? (shift == Vec2::ZERO ? getAbsoluteConfig().endPosition
                                                       : getAbsoluteConfig().endPosition + shift)
                                : start_ + offset;
    target_->setPosition(next);
    // Without movement there is no direction: keep the heading instead of snapping to "up".
    if (next != previous_) target_->setRotation(Math::getRotation(next - previous_));
    previous_ = next;
}

}  // namespace pro
