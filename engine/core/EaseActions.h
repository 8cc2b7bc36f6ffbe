// Easing wrappers: an ease action runs its inner action with eased time (the inner action's
// update(ease(t))). Sine in/out/in-out, back in/out/in-out, bounce in/out/in-out, quadratic, and
// ease in/out/in-out with a rate. The wrapper takes the inner action's duration.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Easing.h"

namespace sugar {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<FiniteTimeAction> inner_;
};

// An ease by a fixed curve; Reverse is the curve used by reverse().
template <float (*Curve)(float), float (*ReverseCurve)(float)>
class EaseCurve : public ActionEase {
public:
    static RefPtr<EaseCurve> create(RefPtr<FiniteTimeAction> action) {
        auto e = make<EaseCurve>();
        if (!e->initWithAction(std::move(action))) return nullptr;
        return e;
    }
    float ease(float t) const override { return Curve(t); }
    // The curve is known here: eased time goes to the inner action without a second virtual call.
    void update(float t) override { inner_->update(Curve(t)); }
    RefPtr<FiniteTimeAction> clone() const override { return create(inner_ ? inner_->clone() : nullptr); }
    RefPtr<FiniteTimeAction> reverse() const override {
        RefPtr<FiniteTimeAction> innerReverse = inner_ ? inner_->reverse() : nullptr;
        if (!innerReverse) return nullptr;
        return EaseCurve<ReverseCurve, Curve>::create(std::move(innerReverse));
    }
};

using EaseSineIn = EaseCurve<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseCurve<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseCurve<easing::sineInOut, easing::sineInOut>;
using EaseBackIn = EaseCurve<easing::backIn, easing::backOut>;
using EaseBackOut = EaseCurve<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseCurve<easing::backInOut, easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseCurve<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut, easing::bounceInOut>;
using EaseQuadIn = EaseCurve<easing::quadIn, easing::quadOut>;
using EaseQuadOut = EaseCurve<easing::quadOut, easing::quadIn>;
using EaseQuadInOut = EaseCurve<easing::quadInOut, easing::quadInOut>;

enum class PowerEaseKind { In, Out, InOut };

// t^rate style curves.
class EaseRate : public ActionEase {
public:
    float ease(float t) const override;
    float getRate() const { return rate_; }

protected:
    bool initWithRate(RefPtr<FiniteTimeAction> action, float rate, PowerEaseKind kind);
    float rate_ = 2.0f;
    PowerEaseKind kind_ = PowerEaseKind::In;
};

class EaseIn : public EaseRate {
public:
    static RefPtr<EaseIn> create(RefPtr<FiniteTimeAction> action, float rate);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class EaseOut : public EaseRate {
public:
    static RefPtr<EaseOut> create(RefPtr<FiniteTimeAction> action, float rate);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class EaseInOut : public EaseRate {
public:
    static RefPtr<EaseInOut> create(RefPtr<FiniteTimeAction> action, float rate);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

}  // namespace sugar
