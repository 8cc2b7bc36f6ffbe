// FallPath: a piece's fall played as one action: its pauses and straight moves one after the
// other, then the landing call, on the very frames and with the very positions of
//   Sequence(DelayTime / MoveBy ..., CallFunc(onEnd))
// step for step (each part starts from where the node stands when it begins, the rest of a
// frame's time carries into the next part). Every piece of every cascade falls, and one flat
// action is far cheaper to make and to step than the nested ones. Paths through warps fade as
// they slide and keep the nested actions.
#pragma once

#include <cstdint>
#include <functional>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

class FallPath : public sugar::ActionInterval {
public:
    static constexpr int kMaxParts = 8;

    // A pause (no move) or a straight move by delta, over `seconds`.
    struct Part {
        float seconds = 0.0f;
        sugar::Vec2 delta;
        bool moves = false;
    };

    // Null for more than kMaxParts parts. A part with a negative or non-finite length is left
    // out, as a sequence leaves out the delay or move that refuses it.
    static sugar::RefPtr<FallPath> create(const Part* parts, int count, std::function<void()> onEnd);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    // What a frame reads comes first, next to the base's fields, the first parts right behind
    // (most falls have one or two), so that a frame touches as few cache lines as it can.
    std::uint8_t count_ = 0;
    std::uint8_t current_ = 0;  // the part now running; count_ for the landing call
    bool partStarted_ = false;
    flat_action::PartClock clock_;
    flat_action::StackedMove move_;
    Part parts_[kMaxParts];
    double surplus_ = 0.0;
    std::function<void()> onEnd_;
};
