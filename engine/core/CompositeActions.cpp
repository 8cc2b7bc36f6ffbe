/*
 * Drives child actions from a parent action in two ways. step(dt) hands real frame time to the
 * children, while update(t) maps a fraction of the whole duration onto them for easing wrappers.
 * Either way a child is started with the target, advanced, and stopped once it finishes. A target
 * that turns null during a child's call means the parent was stopped from inside, so the loops
 * leave at once. The children hold running state, so clone and reverse build new ones instead of
 * sharing them.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace sugar {

namespace {

ActionList withoutNulls(ActionList actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

// The entries must not be null; the lists passed here have been through withoutNulls.
ActionList cloneAll(const ActionList& actions) {
    ActionList out;
    out.reserve(actions.size());
    for (const auto& a : actions) out.push_back(a->clone());
    return out;
}

}  // namespace

// --- Sequence ---

RefPtr<Sequence> Sequence::createWithList(ActionList actions) {
    auto seq = make<Sequence>();
    if (!seq->initWithList(std::move(actions))) return nullptr;
    return seq;
}

bool Sequence::initWithList(ActionList actions) {
    actions_ = withoutNulls(std::move(actions));
    double total = 0.0;
    // Summing in double keeps rounding errors from piling up over a long list. Durations 0.5, 0
    // and 1 give 1.5, and an empty list gives 0.
    for (const auto& a : actions_) total += a->getDuration();
    return initWithDuration(static_cast<float>(total));
}

// Resets all progress, so one sequence object can be run again, as Repeat does with its inner
// action.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    startOfCurrent_ = 0.0;
    surplus_ = 0.0;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they finished and later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) {
        // The flag drops before the child's stop, so a nested stop of this sequence does not stop
        // the child twice.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

// One call may finish several children. With children of 0.5 and 0.25 seconds and dt 0.6, the
// first finishes with 0.1 left over, and the second starts in the same frame with that 0.1.
void Sequence::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    double remaining = dt;
    while (current_ < actions_.size()) {
        // The list holds its actions for the sequence's whole life.
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        action->step(static_cast<float>(remaining));
        if (!target_) return;  // stopped from inside: the node was cleaned up
        if (!action->isDone()) return;
        // The rest of this frame's time belongs to the next action.
        remaining = action->getSurplusTime();
        currentStarted_ = false;
        action->stop();
        // Keeps the start time in step with current_, which update(t) relies on.
        startOfCurrent_ += action->getDuration();
        ++current_;
    }
    done_ = true;
    // Time no child used is offered to an enclosing sequence or repeat. An empty sequence passes
    // on the whole dt.
    surplus_ = remaining;
}

// Converts t to seconds and finishes the children passed on the way. With durations 1 and 3 and t
// = 0.5, now is 2: the first child gets update(1), startOfCurrent_ becomes 1, and the second gets
// (2 - 1) / 3, about 0.33.
void Sequence::update(float t) {
    if (done_) return;
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size() && target_) {
        // The list holds its actions for the sequence's whole life.
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double d = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // The tolerance lets a child end on time when rounding leaves now a hair short of its end.
        const bool reached = now + TIME_EPSILON >= startOfCurrent_ + d;
        // An easing curve may overshoot past 1 before it settles; only the true end (t = 1)
        // finishes the last action.
        if (reached && (!last || t == 1.0f)) {
            action->update(1.0f);
            currentStarted_ = false;
            action->stop();
            startOfCurrent_ += d;
            ++current_;
            continue;
        }
        // On overshoot the last child gets more than 1: with durations 1 and 3, t = 1.2 gives (4.8
        // - 1) / 3, about 1.27. The test on d avoids a division by zero.
        action->update(d > 0.0 ? static_cast<float>((now - startOfCurrent_) / d) : 1.0f);
        return;
    }
}

RefPtr<FiniteTimeAction> Sequence::clone() const { return createWithList(cloneAll(actions_)); }

// Both the order and the children are reversed: A, B, C becomes C, B, A, each running backwards.
// One child without a reverse makes the whole result null.
RefPtr<FiniteTimeAction> Sequence::reverse() const {
    ActionList reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<FiniteTimeAction> r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(std::move(r));
    }
    return createWithList(std::move(reversed));
}

// --- Spawn ---

RefPtr<Spawn> Spawn::createWithList(ActionList actions) {
    auto spawn = make<Spawn>();
    if (!spawn->initWithList(std::move(actions))) return nullptr;
    return spawn;
}

bool Spawn::initWithList(ActionList actions) {
    actions_ = withoutNulls(std::move(actions));
    float longest = 0.0f;
    for (const auto& a : actions_) longest = std::max(longest, a->getDuration());
    // Sizes the overflow flags from actions_, so it must follow the assignment of the list.
    clearFinished();
    return initWithDuration(longest);
}

// Index 3 sets bit 3 of the word; index 70 sets slot 6 of the list.
void Spawn::setFinished(std::size_t i) {
    if (i < kBitsInWord) {
        finishedBits_ |= std::uint64_t{1} << i;
    } else {
        finishedBeyondWord_[i - kBitsInWord] = true;
    }
}

void Spawn::clearFinished() {
    finishedBits_ = 0;
    // Up to 64 children need no list; 70 children get 6 slots.
    finishedBeyondWord_.assign(actions_.size() > kBitsInWord ? actions_.size() - kBitsInWord : 0, false);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    clearFinished();
    for (const auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!isFinished(i)) {
            // Marked before the call, so a nested stop skips this child.
            setFinished(i);
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    // Stays true for an empty spawn, which is therefore done at its first step.
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (isFinished(i)) continue;
        FiniteTimeAction* action = actions_[i].get();
        action->step(dt);
        // The nested stop has already stopped the other children, so nothing is left to do here.
        if (!target_) return;
        if (action->isDone()) {
            setFinished(i);
            action->stop();
        } else {
            all = false;
        }
    }
    done_ = all;
}

// All children share one start time, so each gets its own fraction of now. With durations 1 and 4
// and t = 0.5, now is 2: the shorter child finishes and the longer one gets 0.5.
void Spawn::update(float t) {
    if (done_) return;
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (isFinished(i)) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double d = action->getDuration();
        const bool longest = d >= duration_;
        const bool reached = now + TIME_EPSILON >= d;
        // Children as long as the spawn wait for t = 1 exactly, because an easing curve may pass 1
        // and come back.
        if (reached && (!longest || t == 1.0f)) {
            action->update(1.0f);
            setFinished(i);
            action->stop();
        } else {
            action->update(d > 0.0 ? static_cast<float>(now / d) : 1.0f);
        }
    }
}

RefPtr<FiniteTimeAction> Spawn::clone() const { return createWithList(cloneAll(actions_)); }

// Order is kept, since the children run together. A single child without a reverse gives null.
RefPtr<FiniteTimeAction> Spawn::reverse() const {
    ActionList reversed;
    for (const auto& a : actions_) {
        RefPtr<FiniteTimeAction> r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(std::move(r));
    }
    return createWithList(std::move(reversed));
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    auto repeat = make<Repeat>();
    if (!repeat->initWithAction(std::move(action), times)) return nullptr;
    return repeat;
}

bool Repeat::initWithAction(RefPtr<FiniteTimeAction> action, unsigned times) {
    // With null refused here, the other methods use inner_ unchecked.
    if (!action) return false;
    // Three rounds of a 2 second action last 6 seconds; zero times gives a duration of 0.
    const double total = static_cast<double>(action->getDuration()) * times;
    if (!initWithDuration(static_cast<float>(total))) return false;
    inner_ = std::move(action);
    times_ = times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
    surplus_ = 0.0;
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// Several rounds may end in one frame. With a 0.25 second inner action and dt 0.6, two rounds
// finish and the third starts with 0.1.
void Repeat::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    double remaining = dt;
    while (completed_ < times_) {
        if (!innerStarted_) {
            // The same inner object serves each round, so it has to be started afresh every time.
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        inner_->step(static_cast<float>(remaining));
        if (!target_) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getSurplusTime();
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
    done_ = true;
    surplus_ = remaining;
}

// Works in rounds: with 4 times and t = 0.6, position is 2.4, so two rounds are finished and the
// third gets 0.4.
void Repeat::update(float t) {
    if (done_ || times_ == 0) return;
    const double position = static_cast<double>(t) * times_;  // in rounds
    while (completed_ < times_ && target_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const bool last = completed_ + 1 == times_;
        // The tolerance counts in rounds here, not in seconds.
        const bool reached = position + TIME_EPSILON >= completed_ + 1.0;
        if (reached && (!last || t == 1.0f)) {
            inner_->update(1.0f);
            innerStarted_ = false;
            inner_->stop();
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>(position - completed_));
        return;
    }
}

RefPtr<FiniteTimeAction> Repeat::clone() const { return create(inner_->clone(), times_); }

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    RefPtr<FiniteTimeAction> r = inner_->reverse();
    if (!r) return nullptr;
    return create(std::move(r), times_);
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    auto repeat = make<RepeatForever>();
    if (!repeat->initWithAction(std::move(action))) return nullptr;
    return repeat;
}

bool RepeatForever::initWithAction(RefPtr<FiniteTimeAction> action) {
    // The duration reported is that of a single round.
    if (!action || !initWithDuration(action->getDuration())) return false;
    inner_ = std::move(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// There is no round counter: the loop ends when a round is still unfinished, the target is gone,
// or no time is left. A 0.25 second action with dt 0.6 finishes two rounds and goes 0.1 into the
// third.
void RepeatForever::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    double remaining = dt;
    for (;;) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        inner_->step(static_cast<float>(remaining));
        if (!target_) return;
        if (!inner_->isDone()) return;
        remaining = inner_->getSurplusTime();
        innerStarted_ = false;
        inner_->stop();
        // A round that takes no time runs once per frame, not endlessly within one.
        if (inner_->getDuration() <= TIME_EPSILON || remaining <= 0.0) return;
    }
}

RefPtr<FiniteTimeAction> RepeatForever::clone() const { return create(inner_->clone()); }

RefPtr<FiniteTimeAction> RepeatForever::reverse() const {
    RefPtr<FiniteTimeAction> r = inner_->reverse();
    if (!r) return nullptr;
    return create(std::move(r));
}

}  // namespace sugar
