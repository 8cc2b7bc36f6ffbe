/*
 * Drives a node's position, scale, rotation, opacity or colour from a progress value t that ends
 * at 1. The factories return null when the initialiser refuses the duration. startWithTarget
 * records the node's present state and has to run before update, which works from that record and
 * t instead of adding to the last frame's value. The position moves also remember what they last
 * wrote, to spot and keep shifts made by others. Copies and reversals are built from the
 * configured parameters, so they take their own start state.
 */
#include "engine/core/IntervalActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace sugar {

namespace {

// On refusal the new action is dropped with the local reference, so no half-initialised one gets
// out.
template <class T, class... Args>
RefPtr<T> createInterval(float seconds, Args&&... args) {
    auto action = make<T>();
    if (!action->initWithDuration(seconds, std::forward<Args>(args)...)) return nullptr;
    return action;
}

}  // namespace

std::uint8_t roundedChannel(float value) {
    const float clamped = value < 0.0f ? 0.0f : (value > 255.0f ? 255.0f : value);
    // Not a number passes the clamp; the library decides what it becomes, as it always did.
    if (!(clamped >= 0.0f)) return static_cast<std::uint8_t>(std::lround(clamped));
    // The whole part, plus one from the half up: the same as std::lround on [0, 255] (the
    // fraction clamped - whole is exact there) without the library call on every faded frame.
    const int whole = static_cast<int>(clamped);
    return static_cast<std::uint8_t>(clamped - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// --- DelayTime ---

RefPtr<DelayTime> DelayTime::create(float seconds) { return createInterval<DelayTime>(seconds); }

// Sets done_ itself, without going through update. TIME_EPSILON ends the delay on a frame whose
// rounded sum falls a hair short of the duration, instead of one frame later.
void DelayTime::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(duration_)) done_ = true;
}

RefPtr<FiniteTimeAction> DelayTime::clone() const { return create(duration_); }

// --- MoveBy / MoveTo ---

RefPtr<MoveBy> MoveBy::create(float seconds, const Vec2& delta) { return createInterval<MoveBy>(seconds, delta); }

bool MoveBy::initWithDuration(float seconds, const Vec2& delta) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
    endPosition_ = startPosition_ + delta_;
    // Lets the same action run again without the outside moves of its last run.
    stackOffset_ = Vec2::ZERO;
}

// Any difference from the last written position came from someone else and joins stackOffset_.
// With delta (100, 0) from (0, 0), t = 0.25 writes (25, 0); if another action lifts the node to
// (25, 10), t = 0.5 finds the extra (0, 10) and writes (50, 10).
void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    if (current != previousPosition_) stackOffset_ += current - previousPosition_;
    const Vec2 base = t == 1.0f ? endPosition_ : startPosition_ + delta_ * t;
    const Vec2 next = stackOffset_ == Vec2::ZERO ? base : base + stackOffset_;
    target_->setPosition(next);
    // Has to include the offset, or the next frame would count the same outside move again.
    previousPosition_ = next;
}

RefPtr<FiniteTimeAction> MoveBy::clone() const { return create(duration_, delta_); }

RefPtr<FiniteTimeAction> MoveBy::reverse() const { return create(duration_, -delta_); }

RefPtr<MoveTo> MoveTo::create(float seconds, const Vec2& position) {
    return createInterval<MoveTo>(seconds, position);
}

bool MoveTo::initWithDuration(float seconds, const Vec2& position) {
    if (!MoveBy::initWithDuration(seconds, Vec2::ZERO)) return false;
    toPosition_ = position;
    return true;
}

// The base call goes first because it records startPosition_. The delta set here replaces the zero
// passed by initWithDuration, and MoveBy::update does the moving.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = toPosition_ - startPosition_;
    endPosition_ = toPosition_;  // exact, not start + delta
}

RefPtr<FiniteTimeAction> MoveTo::clone() const { return create(duration_, toPosition_); }

// --- ScaleTo / ScaleBy ---

RefPtr<ScaleTo> ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return createInterval<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float seconds, float scaleX, float scaleY) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Unlike the moves, this keeps no offset: a scale set by others during the run is overwritten.
void ScaleTo::update(float t) {
    if (target_) target_->setScale(intervalBlend(startX_, endX_, t), intervalBlend(startY_, endY_, t));
}

RefPtr<FiniteTimeAction> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

// initWithDuration stores the factors as end scales, which is only a placeholder: startWithTarget
// replaces them with start scale times factor, so 2 with factor 1.5 ends at 3.
RefPtr<ScaleBy> ScaleBy::create(float seconds, float factorX, float factorY) {
    auto action = make<ScaleBy>();
    if (!action->initWithDuration(seconds, factorX, factorY)) return nullptr;
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<FiniteTimeAction> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// A factor of 2 is undone by 0.5; zero has no reciprocal, so the result is null.
RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    if (factorX_ == 0.0f || factorY_ == 0.0f) return nullptr;
    return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

// --- RotateTo / RotateBy ---

RefPtr<RotateTo> RotateTo::create(float seconds, float degrees) { return createInterval<RotateTo>(seconds, degrees); }

bool RotateTo::initWithDuration(float seconds, float degrees) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    toAngle_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
    // The short way round: the difference brought into [-180, 180].
    float diff = std::fmod(toAngle_ - startAngle_, 360.0f);
    // std::fmod keeps the sign of the difference and stays below a full turn, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20. Exactly 180 or -180 is left
    // alone, so a half turn keeps its direction.
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    diff_ = diff;
}

// Start plus difference can be a whole turn off: going from 350 to 10 it reaches 370, so the last
// frame writes toAngle_ itself.
void RotateTo::update(float t) {
    if (target_) target_->setRotation(t == 1.0f ? toAngle_ : startAngle_ + diff_ * t);
}

RefPtr<FiniteTimeAction> RotateTo::clone() const { return create(duration_, toAngle_); }

RefPtr<RotateBy> RotateBy::create(float seconds, float deltaDegrees) {
    return createInterval<RotateBy>(seconds, deltaDegrees);
}

bool RotateBy::initWithDuration(float seconds, float deltaDegrees) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    delta_ = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

// The delta is not reduced to one turn, so 720 spins the node round twice.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(startAngle_ + delta_ * (t == 1.0f ? 1.0f : t));
}

RefPtr<FiniteTimeAction> RotateBy::clone() const { return create(duration_, delta_); }

RefPtr<FiniteTimeAction> RotateBy::reverse() const { return create(duration_, -delta_); }

// --- fades and tint ---

RefPtr<FadeTo> FadeTo::create(float seconds, std::uint8_t opacity) { return createInterval<FadeTo>(seconds, opacity); }

bool FadeTo::initWithDuration(float seconds, std::uint8_t opacity) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    toOpacity_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromOpacity_ = target->getOpacity();
}

// Rounding happens only on the way to the node and does not build up over frames: from 255 to 0, t
// = 0.5 gives 127.5 and sets 128.
void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(roundedChannel(intervalBlend(fromOpacity_, toOpacity_, t)));
}

RefPtr<FiniteTimeAction> FadeTo::clone() const { return create(duration_, toOpacity_); }

RefPtr<FadeIn> FadeIn::create(float seconds) { return createInterval<FadeIn>(seconds, std::uint8_t{255}); }

RefPtr<FiniteTimeAction> FadeIn::clone() const { return create(duration_); }

// Ends at opacity 0, even if the node was half visible before the fade in.
RefPtr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(duration_); }

RefPtr<FadeOut> FadeOut::create(float seconds) { return createInterval<FadeOut>(seconds, std::uint8_t{0}); }

RefPtr<FiniteTimeAction> FadeOut::clone() const { return create(duration_); }

RefPtr<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(duration_); }

RefPtr<TintTo> TintTo::create(float seconds, const Color3B& color) { return createInterval<TintTo>(seconds, color); }

bool TintTo::initWithDuration(float seconds, const Color3B& color) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    to_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return roundedChannel(intervalBlend(a, b, t));
    };
    target_->setColor({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
}

RefPtr<FiniteTimeAction> TintTo::clone() const { return create(duration_, to_); }

// --- Bezier ---

Vec2 bezierOffsetAt(const BezierConfig& c, float t) {
    // At t = 0.5 the three weights are 0.375, 0.375 and 0.125; the remaining 0.125 belongs to the
    // start point, which is zero.
    const float u = 1.0f - t;
    const float k1 = 3.0f * u * u * t;
    const float k2 = 3.0f * u * t * t;
    const float k3 = t * t * t;
    return {k1 * c.controlPoint1.x + k2 * c.controlPoint2.x + k3 * c.endPosition.x,
            k1 * c.controlPoint1.y + k2 * c.controlPoint2.y + k3 * c.endPosition.y};
}

RefPtr<BezierBy> BezierBy::create(float seconds, const BezierConfig& config) {
    return createInterval<BezierBy>(seconds, config);
}

bool BezierBy::initWithDuration(float seconds, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    config_ = config;
    return true;
}

// Both start positions are equal here. Later only startPosition_ shifts, so their difference is
// what others moved the node by, which BezierTo::update relies on.
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    initialPosition_ = target->getPosition();
    startPosition_ = initialPosition_;
    previousPosition_ = startPosition_;
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2 current = target_->getPosition();
    if (current != previousPosition_) startPosition_ += current - previousPosition_;
    const Vec2 next = startPosition_ + (t == 1.0f ? config_.endPosition : bezierOffsetAt(config_, t));
    target_->setPosition(next);
    previousPosition_ = next;
}

RefPtr<FiniteTimeAction> BezierBy::clone() const { return create(duration_, config_); }

RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    // The same curve backwards, relative to where the forward curve ends.
    BezierConfig r;
    // The control points swap, as the path is walked from its other end. End (100, 0) with
    // controls (20, 50) and (80, 50) gives end (-100, 0) with controls (-20, 50) and (-80, 50).
    r.endPosition = -config_.endPosition;
    r.controlPoint1 = config_.controlPoint2 - config_.endPosition;
    r.controlPoint2 = config_.controlPoint1 - config_.endPosition;
    return create(duration_, r);
}

RefPtr<BezierTo> BezierTo::create(float seconds, const BezierConfig& config) {
    return createInterval<BezierTo>(seconds, config);
}

bool BezierTo::initWithDuration(float seconds, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    toConfig_ = config;
    return true;
}

// Needs startPosition_ from the base call: from (10, 0), an end of (110, 0) becomes the offset
// (100, 0). toConfig_ stays absolute, so a later start works out fresh offsets.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_.endPosition = toConfig_.endPosition - startPosition_;
    config_.controlPoint1 = toConfig_.controlPoint1 - startPosition_;
    config_.controlPoint2 = toConfig_.controlPoint2 - startPosition_;
}

void BezierTo::update(float t) {
    if (t != 1.0f || !target_) {
        BezierBy::update(t);
        return;
    }
    // The exact end point, plus whatever others moved the node meanwhile.
    const Vec2 current = target_->getPosition();
    if (current != previousPosition_) startPosition_ += current - previousPosition_;
    // Start plus (end minus start) can miss the requested point by a rounding error, so the shift
    // is added to the absolute end instead.
    const Vec2 shift = startPosition_ - initialPosition_;
    const Vec2 next = shift == Vec2::ZERO ? toConfig_.endPosition : toConfig_.endPosition + shift;
    target_->setPosition(next);
    previousPosition_ = next;
}

RefPtr<FiniteTimeAction> BezierTo::clone() const { return create(duration_, toConfig_); }

}  // namespace sugar
