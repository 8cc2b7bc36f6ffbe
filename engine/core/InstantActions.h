// Instant actions: show, hide, toggle visibility, place, remove-self and call-function. Each does
// its work once, on its first step (inside a sequence: when the sequence reaches it).
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

namespace sugar {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    Vec2 position_;
};

// Removes the target from its parent; with cleanup (the default) its actions and timers stop,
// so nothing queued after it in the same sequence runs.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    bool cleanup_ = true;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }

private:
    std::function<void()> fn_;
};

// Calls the function with the action's target.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }

private:
    std::function<void(Node*)> fn_;
};

}  // namespace sugar
