// DelayedCall: waits `seconds` and then calls its work, or takes its node off its parent and
// cleans it up. It ends on the very frame, with the very leftover time, of
//   Sequence(DelayTime(seconds), CallFunc(work))   or   Sequence(DelayTime(seconds), RemoveSelf()).
// Every piece that goes and every puff of particles waits like this, dozens at once in a
// cascade, and one flat action is far cheaper to make and to step than three nested ones.
#pragma once

#include <functional>

#include "engine/core/Action.h"

class DelayedCall : public sugar::ActionInterval {
public:
    // A negative or non-finite delay counts as none, the call coming on the first frame, as a
    // sequence drops the delay that DelayTime refuses.
    static sugar::RefPtr<DelayedCall> create(float seconds, std::function<void()> work);
    // Takes its node off its parent, cleaning it up, after the delay.
    static sugar::RefPtr<DelayedCall> removal(float seconds);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

protected:
    // Sets the delay as create() takes it; false when the duration is refused.
    bool initDelay(float seconds);
    // The call when the delay is over: the work given to create(). A subclass that carries its
    // own arguments does its call here instead, without a std::function to hold them.
    virtual void fire();

private:
    // Read once the time is up, like the work.
    bool called_ = false;
    bool removesTarget_ = false;
    double surplus_ = 0.0;
    std::function<void()> work_;
};
