// TargetFlight: a collected piece's flight to its target icon. It follows a parabola from
// `from` to `to` with its apex at `apex` over `flightSeconds` on a sine-in curve, and meanwhile
// scales by `scale` over `scaleSeconds`, on the very frames and with the very values of
//   Spawn(EaseSineIn(ParabolicSpline1To(flight, from, to, apex)), ScaleBy(scaleSeconds, scale)),
// step for step. Every collected piece of a cascade flies, and one flat action is far cheaper
// to make and to step than four nested ones.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Vec2.h"
#include "pro/ParabolicSpline1To.h"

class TargetFlight : public sugar::ActionInterval {
public:
    // Null for a negative or non-finite duration, as the actions it stands for refuse them.
    static sugar::RefPtr<TargetFlight> create(float flightSeconds, const sugar::Vec2& from, const sugar::Vec2& to,
                                              float apex, float scaleSeconds, float scale);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the side-by-side action it stands for: update() is not used.
    void step(float dt) override;
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    void stepFlight();
    void stepScale();

    // The curve itself, asked for positions only: it is never started or stepped.
    sugar::RefPtr<pro::ParabolicSpline1To> path_;
    float flightSeconds_ = 0.0f;
    sugar::Vec2 from_;
    sugar::Vec2 to_;
    float apex_ = 0.0f;
    float scaleSeconds_ = 0.0f;
    float scale_ = 1.0f;

    // Both parts sum the same frame times from 0 as this action does, so its own elapsed time
    // is theirs; each stops at its own end.
    bool flightDone_ = false;
    bool scaleDone_ = false;
    unsigned flightFrames_ = 0;  // frames the flight has run, for the shared curve values
    float startScaleX_ = 1.0f;
    float startScaleY_ = 1.0f;
    float endScaleX_ = 1.0f;
    float endScaleY_ = 1.0f;
};
