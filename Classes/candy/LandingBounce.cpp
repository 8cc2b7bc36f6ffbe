#include "candy/LandingBounce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace {

bool validSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

constexpr float kUpright = 0.0f;

}  // namespace

sugar::RefPtr<LandingBounce> LandingBounce::create(float outSeconds, float backSeconds, const sugar::Vec2& offset) {
    if (!validSeconds(outSeconds) || !validSeconds(backSeconds)) return nullptr;
    auto action = sugar::make<LandingBounce>();
    action->outSeconds_ = outSeconds;
    action->backSeconds_ = backSeconds;
    action->turnSeconds_ = outSeconds + backSeconds;
    action->offset_ = offset;
    // The length as the nested actions reckon it: the moves added up in double, the whole the
    // longer of the moves and the turn.
    const float moves = static_cast<float>(0.0 + static_cast<double>(outSeconds) + backSeconds);
    if (!action->initWithDuration(std::max(std::max(0.0f, moves), action->turnSeconds_))) return nullptr;
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> LandingBounce::clone() const {
    return create(outSeconds_, backSeconds_, offset_);
}

void LandingBounce::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    move_ = 0;
    moveStarted_ = false;
    // The turn reads the angle now, the short way round to upright.
    turnFinished_ = false;
    startAngle_ = target->getRotation();
    float turn = std::fmod(kUpright - startAngle_, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    turn_ = turn;
}

void LandingBounce::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    if (move_ < 2) stepMoves(dt);
    if (!turnFinished_) stepTurn();
    done_ = move_ == 2 && turnFinished_;
}

void LandingBounce::stepMoves(float dt) {
    double remaining = dt;
    while (move_ < 2) {
        const float seconds = move_ == 0 ? outSeconds_ : backSeconds_;
        const sugar::Vec2 delta = move_ == 0 ? offset_ : -offset_;
        if (!moveStarted_) {
            // Each move starts from where the node stands when it begins, as a sequence starts
            // its parts one by one.
            moveStarted_ = true;
            moveClock_ = {};
            moving_.begin(*target_);
        }
        if (!moveClock_.advance(static_cast<float>(remaining), seconds)) {
            moving_.apply(*target_, delta, moveClock_.progress(seconds));
            return;
        }
        moving_.apply(*target_, delta, 1.0f);
        // The rest of this frame's time belongs to the next move.
        remaining = moveClock_.surplus(seconds);
        moveStarted_ = false;
        ++move_;
    }
}

void LandingBounce::stepTurn() {
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(turnSeconds_)) {
        turnFinished_ = true;
        target_->setRotation(kUpright);
        return;
    }
    const float t = static_cast<float>(elapsed_ / static_cast<double>(turnSeconds_));
    target_->setRotation(t == 1.0f ? kUpright : startAngle_ + turn_ * t);
}
