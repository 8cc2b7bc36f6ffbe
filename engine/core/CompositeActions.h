// Actions made of actions: Sequence (one after another, leftover time of a frame carried into
// the next action, so instant actions that fall in the same frame all run, in order), Spawn
// (together), Repeat (n times) and RepeatForever. Null entries given to create() are skipped,
// so the `create(a, b, nullptr)` habit is harmless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/SmallBlockPool.h"

namespace sugar {

// The lists live as long as their sequence or spawn, so they share its recycled memory.
using ActionList = std::vector<RefPtr<FiniteTimeAction>, SmallBlockAllocator<RefPtr<FiniteTimeAction>>>;

class Sequence : public ActionInterval {
public:
    template <class... A>
    static RefPtr<Sequence> create(A&&... actions) {
        return createWithList(ActionList{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    static RefPtr<Sequence> createWithList(ActionList actions);
    bool initWithList(ActionList actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // For easing wrappers: brings the children up to the time t * duration (forward only).
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    const ActionList& getActions() const { return actions_; }

private:
    ActionList actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    double startOfCurrent_ = 0.0;  // seconds, for update(t)
    double surplus_ = 0.0;
};

class Spawn : public ActionInterval {
public:
    template <class... A>
    static RefPtr<Spawn> create(A&&... actions) {
        return createWithList(ActionList{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    static RefPtr<Spawn> createWithList(ActionList actions);
    bool initWithList(ActionList actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    const ActionList& getActions() const { return actions_; }

private:
    static constexpr std::size_t kBitsInWord = 64;
    bool isFinished(std::size_t i) const {
        return i < kBitsInWord ? (finishedBits_ >> i & 1u) != 0 : finishedBeyondWord_[i - kBitsInWord];
    }
    void setFinished(std::size_t i);
    void clearFinished();

    ActionList actions_;
    // Which children have finished (and been stopped). A spawn rarely has more than a handful
    // of children, so their flags live in one word; only children beyond the 64th use the list.
    std::uint64_t finishedBits_ = 0;
    std::vector<bool, SmallBlockAllocator<bool>> finishedBeyondWord_;
};

class Repeat : public ActionInterval {
public:
    // times = 0 is done at once without starting the inner action.
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    bool initWithAction(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
    double surplus_ = 0.0;
};

// Never done (its done flag is never set). An inner action of zero duration runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    bool initWithAction(RefPtr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    bool innerStarted_ = false;
};

}  // namespace sugar
