// LandingBounce: the little bounce of a piece that has landed. It moves by `offset` over
// `outSeconds`, back by -offset over `backSeconds`, and meanwhile turns upright (to 0 degrees,
// the short way round) over both, on the very frames and with the very values of
//   Spawn(Sequence(MoveBy(out, offset), MoveBy(back, -offset)), RotateTo(out + back, 0)),
// step for step. Every landing of every cascade bounces, and one flat action is far cheaper to
// make and to step than five nested ones.
#pragma once

#include <cstdint>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

class LandingBounce : public sugar::ActionInterval {
public:
    // Null for a negative or non-finite duration, as the actions it stands for refuse them.
    static sugar::RefPtr<LandingBounce> create(float outSeconds, float backSeconds, const sugar::Vec2& offset);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the side-by-side action it stands for: update() is not used.
    void step(float dt) override;
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    void stepMoves(float dt);
    void stepTurn();

    // All of it is read on every frame, packed behind the base's fields in as few cache lines
    // as it fits.
    float outSeconds_ = 0.0f;
    float backSeconds_ = 0.0f;
    float turnSeconds_ = 0.0f;
    // The two moves, one after the other: 0 out, 1 back, 2 both done.
    std::uint8_t move_ = 0;
    bool moveStarted_ = false;
    // The turn upright. It starts with the action and sums the same frame times from 0, so the
    // action's own elapsed time is its clock.
    bool turnFinished_ = false;
    flat_action::PartClock moveClock_;
    flat_action::StackedMove moving_;
    sugar::Vec2 offset_;
    float startAngle_ = 0.0f;
    float turn_ = 0.0f;  // degrees, within [-180, 180]
};
