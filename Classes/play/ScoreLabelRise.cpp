#include "play/ScoreLabelRise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

namespace {

bool validSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

// The rise's curve by frame: the labels of a cascade rise in lockstep, so each frame's sine is
// computed once per thread instead of once per label. A second of frames, and some to spare.
thread_local flat_action::CurveMemo<sugar::easing::sineOut, 72> riseCurve;

}  // namespace

sugar::RefPtr<ScoreLabelRise> ScoreLabelRise::create(float riseSeconds, const sugar::Vec2& rise, float holdSeconds,
                                                     float fadeSeconds, std::function<void()> onEnd) {
    if (!validSeconds(riseSeconds) || !validSeconds(holdSeconds) || !validSeconds(fadeSeconds)) return nullptr;
    auto action = sugar::make<ScoreLabelRise>();
    action->riseSeconds_ = riseSeconds;
    action->rise_ = rise;
    action->holdSeconds_ = holdSeconds;
    action->fadeSeconds_ = fadeSeconds;
    action->onEnd_ = std::move(onEnd);
    // The durations as the nested actions add them up: the hold-then-fade in double, each part
    // the longest of its branches, the whole the side-by-side part plus the instant call.
    const float holdAndFade = static_cast<float>(0.0 + static_cast<double>(holdSeconds) + fadeSeconds);
    action->togetherSeconds_ = std::max(std::max(0.0f, riseSeconds), holdAndFade);
    if (!action->initWithDuration(static_cast<float>(0.0 + static_cast<double>(action->togetherSeconds_) + 0.0f))) {
        return nullptr;
    }
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> ScoreLabelRise::clone() const {
    return create(riseSeconds_, rise_, holdSeconds_, fadeSeconds_, onEnd_);
}

void ScoreLabelRise::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    stage_ = Stage::NotStarted;
    surplus_ = 0.0;
}

void ScoreLabelRise::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    if (stage_ == Stage::NotStarted) {
        // The rise reads its start on the first frame, as a sequence starts its first part.
        stage_ = Stage::Together;
        riseFinished_ = false;
        riseFrames_ = 0;
        move_.begin(*target_);
        fadeStage_ = FadeStage::Hold;
    }
    // The rise and the hold-then-fade, side by side, the rise first.
    if (!riseFinished_) stepRise();
    // Most frames of a label fall in its hold, which only counts time: that test stays here.
    if (fadeStage_ == FadeStage::Hold) {
        if (elapsed_ + TIME_EPSILON >= static_cast<double>(holdSeconds_)) finishHold();
    } else if (fadeStage_ == FadeStage::Fade) {
        stepFade(dt);
    }
    if (!riseFinished_ || fadeStage_ != FadeStage::Finished) return;
    // Both ended on this frame: the rest of its time goes to the call.
    const float callTime = static_cast<float>(std::max(0.0, elapsed_ - static_cast<double>(togetherSeconds_)));
    stage_ = Stage::Done;
    const double callSurplus = std::max(0.0, static_cast<double>(callTime));
    if (onEnd_) onEnd_();
    // The call may have stopped this action (its label went back to the pool): then the
    // action manager has already let it go.
    if (!target_) return;
    done_ = true;
    surplus_ = callSurplus;
}

void ScoreLabelRise::stepRise() {
    float t = 1.0f;
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(riseSeconds_)) {
        riseFinished_ = true;
    } else {
        t = static_cast<float>(elapsed_ / static_cast<double>(riseSeconds_));
    }
    move_.apply(*target_, rise_, riseCurve.at(riseFrames_++, t));
}

void ScoreLabelRise::finishHold() {
    // The rest of the frame's time goes to the fade, which starts from the opacity it finds.
    const double remaining = std::max(0.0, elapsed_ - static_cast<double>(holdSeconds_));
    fadeStage_ = FadeStage::Fade;
    fadeClock_ = {};
    fromOpacity_ = target_->getOpacity();
    stepFade(static_cast<float>(remaining));
}

void ScoreLabelRise::stepFade(float dt) {
    if (fadeClock_.advance(dt, fadeSeconds_)) {
        fadeStage_ = FadeStage::Finished;
        setOpacityAt(1.0f);
        return;
    }
    setOpacityAt(fadeClock_.progress(fadeSeconds_));
}

void ScoreLabelRise::setOpacityAt(float t) {
    // From the opacity at the fade's start down to 0, rounded as every fade rounds.
    target_->setOpacity(sugar::roundedChannel(sugar::intervalBlend(fromOpacity_, 0.0f, t)));
}
