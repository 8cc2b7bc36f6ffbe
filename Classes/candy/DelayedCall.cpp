#include "candy/DelayedCall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

sugar::RefPtr<DelayedCall> DelayedCall::create(float seconds, std::function<void()> work) {
    auto action = sugar::make<DelayedCall>();
    action->work_ = std::move(work);
    if (!action->initDelay(seconds)) return nullptr;
    return action;
}

bool DelayedCall::initDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // The delay plus the instant call, added up in double as a sequence adds its parts.
    return initWithDuration(static_cast<float>(0.0 + static_cast<double>(seconds) + 0.0f));
}

void DelayedCall::fire() {
    if (work_) work_();
}

sugar::RefPtr<DelayedCall> DelayedCall::removal(float seconds) {
    sugar::RefPtr<DelayedCall> action = create(seconds, nullptr);
    if (action) action->removesTarget_ = true;
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> DelayedCall::clone() const {
    return removesTarget_ ? removal(duration_) : create(duration_, work_);
}

void DelayedCall::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    called_ = false;
    surplus_ = 0.0;
}

void DelayedCall::step(float dt) {
    // The delay's time is this action's own: both sum the same frame times from 0. A frame of
    // the wait reads the base's fields alone; whether the call was made is asked only once the
    // time is up (a call that stopped this action leaves it neither done nor to be called again).
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    if (elapsed_ + TIME_EPSILON < static_cast<double>(duration_) || called_) return;
    // The rest of this frame's time goes to the call, which keeps it all as its leftover.
    const float callTime = static_cast<float>(std::max(0.0, elapsed_ - static_cast<double>(duration_)));
    const double callSurplus = std::max(0.0, static_cast<double>(callTime));
    called_ = true;
    if (removesTarget_) {
        if (target_) target_->removeFromParent(true);
    } else {
        fire();
    }
    // The call may have stopped this action (its node was cleaned up): the action manager
    // has already let it go.
    if (!target_) return;
    done_ = true;
    surplus_ = callSurplus;
}
