/*
 * Turns frame times into progress: starting clears the done state, steps report progress until the
 * end, and further steps do nothing until a restart.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

namespace sugar {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float seconds) {
    // NaN passes the sign test, so finiteness is checked too.
    if (!std::isfinite(seconds) || seconds < 0.0f) return false;
    duration_ = seconds;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    if (elapsed_ + TIME_EPSILON >= static_cast<double>(duration_)) {
        done_ = true;
        update(1.0f);
        return;
    }
    // A zero duration finishes above when dt is not negative, so it never divides here.
    update(static_cast<float>(elapsed_ / static_cast<double>(duration_)));
}

double ActionInterval::getSurplusTime() const {
    if (!done_) return 0.0;
    // 0.6 s elapsed of 0.5 s leaves 0.1 s; ending slightly early within TIME_EPSILON gives 0, not
    // a negative.
    return std::max(0.0, elapsed_ - static_cast<double>(duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    surplus_ = 0.0;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    done_ = true;
    surplus_ = std::max(0.0, static_cast<double>(dt));
    update(1.0f);
}

}  // namespace sugar
