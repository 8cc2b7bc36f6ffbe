#include "candy/TargetFlight.h"

#include <algorithm>
#include <cmath>

#include "candy/FlatActionParts.h"
#include "engine/core/Easing.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

namespace {

// The flight's curve by frame: pieces collected on one frame fly in lockstep, and those of
// later frames see the same frame times, so each frame's sine is computed once per thread. A
// second of frames, and some to spare.
thread_local flat_action::CurveMemo<sugar::easing::sineIn, 72> flightCurve;


}  // namespace

sugar::RefPtr<TargetFlight> TargetFlight::create(float flightSeconds, const sugar::Vec2& from, const sugar::Vec2& to,
                                                 float apex, float scaleSeconds, float scale) {
    if (!std::isfinite(scaleSeconds) || scaleSeconds < 0.0f) return nullptr;
    sugar::RefPtr<pro::ParabolicSpline1To> path = pro::ParabolicSpline1To::create(flightSeconds, from, to, apex);
    if (!path) return nullptr;
    auto action = sugar::make<TargetFlight>();
    // The longer part is the whole, as side-by-side actions last as long as their longest.
    if (!action->initWithDuration(std::max(std::max(0.0f, flightSeconds), scaleSeconds))) return nullptr;
    action->path_ = std::move(path);
    action->flightSeconds_ = flightSeconds;
    action->from_ = from;
    action->to_ = to;
    action->apex_ = apex;
    action->scaleSeconds_ = scaleSeconds;
    action->scale_ = scale;
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> TargetFlight::clone() const {
    return create(flightSeconds_, from_, to_, apex_, scaleSeconds_, scale_);
}

void TargetFlight::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    flightDone_ = false;
    scaleDone_ = false;
    flightFrames_ = 0;
    // The scale reads its start now, as the side-by-side action starts all its parts at once.
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    endScaleX_ = startScaleX_ * scale_;
    endScaleY_ = startScaleY_ * scale_;
}

void TargetFlight::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    // The flight first, then the scale, each until its own end.
    if (!flightDone_) stepFlight();
    if (!target_) return;
    if (!scaleDone_) stepScale();
    done_ = flightDone_ && scaleDone_;
}

void TargetFlight::stepFlight() {
    float t = 1.0f;
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(flightSeconds_)) {
        flightDone_ = true;
    } else {
        t = static_cast<float>(elapsed_ / static_cast<double>(flightSeconds_));
    }
    target_->setPosition(path_->positionAt(flightCurve.at(flightFrames_++, t)));
}

void TargetFlight::stepScale() {
    float t = 1.0f;
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(scaleSeconds_)) {
        scaleDone_ = true;
    } else {
        t = static_cast<float>(elapsed_ / static_cast<double>(scaleSeconds_));
    }
    target_->setScale(sugar::intervalBlend(startScaleX_, endScaleX_, t),
                      sugar::intervalBlend(startScaleY_, endScaleY_, t));
}
