// The action protocol: timed work on a node, stepped once per frame by the ActionManager.
// ActionInterval accumulates elapsed time (in double) and calls update(t) with t = elapsed /
// duration; it ends exactly on its duration (within 1e-6 s), calling update(1) exactly once.
// ActionInstant does its work in update(1) on its first step. Derive your own action from
// ActionInterval and override startWithTarget (call the base) and update(t).
#pragma once

#include "engine/core/Ref.h"

namespace sugar {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Elapsed times within this many seconds of the duration count as reaching it, so that
    // 60 frames of 1/60 s end a 1 s action on the 60th frame.
    static constexpr double TIME_EPSILON = 1e-6;

    // Remembers the target and resets the action's progress; called when the action starts.
    virtual void startWithTarget(Node* target);
    // Called when the action leaves the action manager (finished or stopped): forgets the
    // target. Composite actions stop their running children.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0 start, 1 end; easing may go beyond).
    virtual void update(float t);
    virtual bool isDone() const = 0;
    // isDone(), but for finite actions (nearly all) a read of their flag instead of a virtual
    // call: the action manager asks it after every step of every action.
    bool hasFinished() const { return doneIsFlag_ ? done_ : isDone(); }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the action manager retains the node
    int tag_ = INVALID_TAG;
    // The done state of finite actions (see FiniteTimeAction::isDone), kept here so that
    // hasFinished() reads it; doneIsFlag_ says isDone() returns exactly this flag.
    bool done_ = false;
    bool doneIsFlag_ = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // A new action with the same set-up, not started.
    virtual RefPtr<FiniteTimeAction> clone() const = 0;
    // The action that undoes this one, or null where that has no meaning.
    virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }
    // Once done: the part of the last step's time that lay beyond the end, which a sequence
    // hands on to its next action. 0 before the end.
    virtual double getSurplusTime() const = 0;
    // Final, so that the composites, which ask it of every child on every frame, read the flag
    // without a virtual call. An action that never ends simply never sets it.
    bool isDone() const final { return done_; }

protected:
    FiniteTimeAction() { doneIsFlag_ = true; }
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Refuses a negative or non-finite duration (false). 0 is allowed: done on the first step.
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getSurplusTime() const override;
    // Seconds accumulated since the start.
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    double elapsed_ = 0.0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Runs update(1) once and is done; the whole dt is surplus.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }

protected:
    ActionInstant() = default;
    double surplus_ = 0.0;
};

}  // namespace sugar
