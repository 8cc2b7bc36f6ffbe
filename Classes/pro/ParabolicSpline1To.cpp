#include "pro/ParabolicSpline1To.h"

#include <cmath>

#include "engine/core/Node.h"

namespace pro {

using sugar::Vec2;

sugar::RefPtr<ParabolicSpline1To> ParabolicSpline1To::create(float duration, const Vec2& from, const Vec2& to,
                                                             float apex) {
    auto action = sugar::make<ParabolicSpline1To>();
    if (!action->initWithDuration(duration, from, to, apex)) return nullptr;
    return action;
}

bool ParabolicSpline1To::initWithDuration(float duration, const Vec2& from, const Vec2& to, float apex) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    from_ = from;
    to_ = to;
    apex_ = apex;
    vertical_ = from.x == to.x;
    straight_ = false;
    // g: ratio of the horizontal distances from the vertex to the end and to the start.
    const float g = std::sqrt((to.y - apex) / (from.y - apex));
    if (vertical_) {
        k_ = from.y;
        xv_ = to.y;
        return true;
    }
    const float h = (to.x - from.x) / (-1.0f - g);
    k_ = (from.y - apex) / (h * h);
    xv_ = (to.x + g * from.x) / (1.0f + g);
    // An apex level with an end or between the end heights has no such parabola.
    if (!std::isfinite(g) || !std::isfinite(k_) || !std::isfinite(xv_)) {
        straight_ = true;
        k_ = 0.0f;
        xv_ = 0.0f;
    }
    return true;
}

sugar::RefPtr<sugar::FiniteTimeAction> ParabolicSpline1To::clone() const {
    return create(duration_, from_, to_, apex_);
}

sugar::RefPtr<sugar::FiniteTimeAction> ParabolicSpline1To::reverse() const {
    return create(duration_, to_, from_, apex_);
}

void ParabolicSpline1To::startWithTarget(sugar::Node* target) { ActionInterval::startWithTarget(target); }

Vec2 ParabolicSpline1To::positionAt(float t) const {
    if (t == 1.0f) return to_;
    if (vertical_) {
        const float y0 = k_;
        const float y1 = xv_;
        const float d = 2.0f * apex_ - y0 - y1;  // the whole way travelled, up and down
        if (d == 0.0f) return from_;
        const float e = (apex_ - y0) / d;        // the moment the apex is reached
        const float y = t < e ? y0 + d * t : apex_ - d * (t - e);
        return {from_.x, y};
    }
    const float x = from_.x + (to_.x - from_.x) * t;
    if (straight_) return {x, from_.y + (to_.y - from_.y) * t};
    const float dx = x - xv_;
    return {x, apex_ + k_ * dx * dx};
}

void ParabolicSpline1To::update(float t) {
    if (target_) target_->setPosition(positionAt(t));
}

}  // namespace pro
