/*
 * Runs an action on a bent clock: the wrapper takes the inner action's duration, and its update
 * passes on ease(t) in place of t. Start and stop reach the inner action along with the wrapper's
 * own. The create functions return null when initialisation fails, so starting, updating and
 * cloning can rely on inner_ being set. The rate variants share one ease(), which picks its curve
 * by kind_.
 */
#include "engine/core/EaseActions.h"

namespace sugar {

bool ActionEase::initWithAction(RefPtr<FiniteTimeAction> action) {
    if (!action || !initWithDuration(action->getDuration())) return false;
    inner_ = std::move(action);
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

// With an in ease of rate 2, t = 0.5 reaches the inner action as 0.25.
void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRate::initWithRate(RefPtr<FiniteTimeAction> action, float rate, PowerEaseKind kind) {
    if (!initWithAction(std::move(action))) return false;
    rate_ = rate;
    kind_ = kind;
    return true;
}

float EaseRate::ease(float t) const {
    switch (kind_) {
        case PowerEaseKind::In: return easing::powerIn(t, rate_);
        case PowerEaseKind::Out: return easing::powerOut(t, rate_);
        case PowerEaseKind::InOut: return easing::powerInOut(t, rate_);
    }
    return t;
}

namespace {

// Null in gives null out, and each reverse() below then returns null instead of wrapping nothing.
RefPtr<FiniteTimeAction> reversedInner(const FiniteTimeAction* inner) { return inner ? inner->reverse() : nullptr; }

}  // namespace

RefPtr<EaseIn> EaseIn::create(RefPtr<FiniteTimeAction> action, float rate) {
    auto e = make<EaseIn>();
    if (!e->initWithRate(std::move(action), rate, PowerEaseKind::In)) return nullptr;
    return e;
}
// The inner action is cloned too: it is started and stopped with its wrapper, so two wrappers must
// not share one.
RefPtr<FiniteTimeAction> EaseIn::clone() const { return create(inner_->clone(), rate_); }
RefPtr<FiniteTimeAction> EaseIn::reverse() const {
    auto r = reversedInner(inner_.get());
    // The rate goes over unchanged because powerOut itself takes the root 1 / rate.
    return r ? RefPtr<FiniteTimeAction>(EaseOut::create(std::move(r), rate_)) : nullptr;
}

RefPtr<EaseOut> EaseOut::create(RefPtr<FiniteTimeAction> action, float rate) {
    auto e = make<EaseOut>();
    if (!e->initWithRate(std::move(action), rate, PowerEaseKind::Out)) return nullptr;
    return e;
}
RefPtr<FiniteTimeAction> EaseOut::clone() const { return create(inner_->clone(), rate_); }
RefPtr<FiniteTimeAction> EaseOut::reverse() const {
    auto r = reversedInner(inner_.get());
    return r ? RefPtr<FiniteTimeAction>(EaseIn::create(std::move(r), rate_)) : nullptr;
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<FiniteTimeAction> action, float rate) {
    auto e = make<EaseInOut>();
    if (!e->initWithRate(std::move(action), rate, PowerEaseKind::InOut)) return nullptr;
    return e;
}
RefPtr<FiniteTimeAction> EaseInOut::clone() const { return create(inner_->clone(), rate_); }
RefPtr<FiniteTimeAction> EaseInOut::reverse() const {
    auto r = reversedInner(inner_.get());
    // This curve is its own mirror image (rate 2 gives 0.125 at 0.25 and 0.875 at 0.75), so no
    // partner class is needed.
    return r ? RefPtr<FiniteTimeAction>(EaseInOut::create(std::move(r), rate_)) : nullptr;
}

}  // namespace sugar
