#include "candy/FallPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

sugar::RefPtr<FallPath> FallPath::create(const Part* parts, int count, std::function<void()> onEnd) {
    auto action = sugar::make<FallPath>();
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
        const Part& part = parts[i];
        if (!std::isfinite(part.seconds) || part.seconds < 0.0f) continue;
        if (action->count_ == kMaxParts) return nullptr;
        action->parts_[action->count_++] = part;
        total += part.seconds;  // in double, part by part, as a sequence adds its parts
    }
    action->onEnd_ = std::move(onEnd);
    total += 0.0f;  // the instant call
    if (!action->initWithDuration(static_cast<float>(total))) return nullptr;
    return action;
}

sugar::RefPtr<sugar::FiniteTimeAction> FallPath::clone() const { return create(parts_, count_, onEnd_); }

void FallPath::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    partStarted_ = false;
    surplus_ = 0.0;
}

void FallPath::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    double remaining = dt;
    while (current_ < count_) {
        const Part& part = parts_[current_];
        if (!partStarted_) {
            partStarted_ = true;
            clock_ = {};
            if (part.moves) move_.begin(*target_);
        }
        const bool ended = clock_.advance(static_cast<float>(remaining), part.seconds);
        if (part.moves) move_.apply(*target_, part.delta, ended ? 1.0f : clock_.progress(part.seconds));
        if (!ended) return;
        // The rest of this frame's time belongs to the next part.
        remaining = clock_.surplus(part.seconds);
        partStarted_ = false;
        ++current_;
    }
    // The landing call keeps the rest of the frame as its leftover.
    const double callSurplus = std::max(0.0, static_cast<double>(static_cast<float>(remaining)));
    if (current_ == count_) {
        current_ = static_cast<std::uint8_t>(count_ + 1);
        if (onEnd_) onEnd_();
        // The call may have stopped this action (its piece was cleaned up).
        if (!target_) return;
    }
    done_ = true;
    surplus_ = callSurplus;
}
