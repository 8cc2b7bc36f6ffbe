/*
 * Actions whose update does its whole work at once and ignores the time it is given. Those that
 * change the node do nothing without a target. Clones are built through create from the stored
 * settings, so they do not take over the target.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace sugar {

RefPtr<Show> Show::create() { return make<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<FiniteTimeAction> Show::clone() const { return create(); }
// The reverse does not restore the earlier state: Show on a visible node, then its reverse, leaves
// the node hidden.
RefPtr<FiniteTimeAction> Show::reverse() const { return Hide::create(); }

RefPtr<Hide> Hide::create() { return make<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<FiniteTimeAction> Hide::clone() const { return create(); }
RefPtr<FiniteTimeAction> Hide::reverse() const { return Show::create(); }

RefPtr<ToggleVisibility> ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // Depends on the current state, so a second update undoes the first.
    if (target_) target_->setVisible(!target_->isVisible());
}
RefPtr<FiniteTimeAction> ToggleVisibility::clone() const { return create(); }

RefPtr<Place> Place::create(const Vec2& position) {
    auto place = make<Place>();
    place->position_ = position;
    return place;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
RefPtr<FiniteTimeAction> Place::clone() const { return create(position_); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto remove = make<RemoveSelf>();
    remove->cleanup_ = cleanup;
    return remove;
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}
RefPtr<FiniteTimeAction> RemoveSelf::clone() const { return create(cleanup_); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto call = make<CallFunc>();
    call->fn_ = std::move(fn);
    return call;
}
void CallFunc::update(float) {
    if (fn_) fn_();
}
// Copies the function object: values it captured are duplicated, while things captured by pointer
// or reference are shared with the original.
RefPtr<FiniteTimeAction> CallFunc::clone() const { return create(fn_); }

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto call = make<CallFuncN>();
    call->fn_ = std::move(fn);
    return call;
}
void CallFuncN::update(float) {
    // The function is called even without a target and then receives null.
    if (fn_) fn_(target_);
}
RefPtr<FiniteTimeAction> CallFuncN::clone() const { return create(fn_); }

}  // namespace sugar
