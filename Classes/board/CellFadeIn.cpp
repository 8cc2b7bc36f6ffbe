#include "board/CellFadeIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

namespace {

bool refused(float seconds) { return !std::isfinite(seconds) || seconds < 0.0f; }

}  // namespace

sugar::RefPtr<CellFadeIn> CellFadeIn::create(float delay, float seconds) {
    auto action = sugar::make<CellFadeIn>();
    if (!action->init(delay, seconds, false, 1.0f)) return nullptr;
    return action;
}

sugar::RefPtr<CellFadeIn> CellFadeIn::createScaling(float delay, float seconds, float scale) {
    auto action = sugar::make<CellFadeIn>();
    if (!action->init(delay, seconds, true, scale)) return nullptr;
    return action;
}

bool CellFadeIn::init(float delay, float seconds, bool scales, float scale) {
    if (refused(delay) || refused(seconds)) return false;
    delay_ = delay;
    seconds_ = seconds;
    scales_ = scales;
    scale_ = scale;
    // The parts' lengths added up in double as a sequence adds them (the Show lasts 0).
    return initWithDuration(static_cast<float>(0.0 + static_cast<double>(delay) + 0.0f + static_cast<double>(seconds)));
}

sugar::RefPtr<sugar::FiniteTimeAction> CellFadeIn::clone() const {
    if (scales_) return createScaling(delay_, seconds_, scale_);
    return create(delay_, seconds_);
}

bool CellFadeIn::follow(sugar::Node* node) {
    if (!node || !target_ || node == target_ || scales_ || phase_ != Phase::Waiting || elapsed_ != 0.0) return false;
    if (node->isRunning() != target_->isRunning() || node->getNumberOfRunningActions() != 0) return false;
    followers_.push_back(Follower{sugar::RefPtr<sugar::Node>(node), 0});
    return true;
}

void CellFadeIn::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    phase_ = Phase::Waiting;
    faded_ = flat_action::PartClock{};
    surplus_ = 0.0;
    followers_.clear();
}

void CellFadeIn::show(float t) {
    const std::uint8_t opacity = sugar::roundedChannel(sugar::intervalBlend(fromOpacity_, 255.0f, t));
    target_->setOpacity(opacity);
    // Followers nearly always start where the target does: the same numbers give the same value.
    for (Follower& f : followers_) {
        f.node->setOpacity(f.fromOpacity == fromOpacity_ ? opacity
                                                         : sugar::roundedChannel(sugar::intervalBlend(f.fromOpacity, 255.0f, t)));
    }
    if (scales_) {
        target_->setScale(sugar::intervalBlend(fromScaleX_, scale_, t), sugar::intervalBlend(fromScaleY_, scale_, t));
    }
}

void CellFadeIn::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += static_cast<double>(dt);
    // Each part gets the frame's time left over by the part before it, handed on as a float.
    double remaining = dt;
    if (phase_ == Phase::Waiting) {
        if (elapsed_ + TIME_EPSILON < static_cast<double>(delay_)) return;
        remaining = std::max(0.0, elapsed_ - static_cast<double>(delay_));
        // The Show: visible at once, keeping the whole of what it was given.
        remaining = std::max(0.0, static_cast<double>(static_cast<float>(remaining)));
        target_->setVisible(true);
        // The fade starts from what the node shows now.
        fromOpacity_ = target_->getOpacity();
        fromScaleX_ = target_->getScaleX();
        fromScaleY_ = target_->getScaleY();
        for (Follower& f : followers_) {
            f.node->setVisible(true);
            f.fromOpacity = f.node->getOpacity();
        }
        phase_ = Phase::Fading;
    }
    // The fade and the growth have the same length and the same frame times: they end together.
    if (faded_.advance(static_cast<float>(remaining), seconds_)) {
        show(1.0f);
        phase_ = Phase::Over;
        done_ = true;
        // A spawn keeps its own sum, the same as the fade's; the frame's rest is the leftover.
        surplus_ = faded_.surplus(seconds_);
        return;
    }
    show(faded_.progress(seconds_));
}
