// ScoreLabelRise: the one action of a score label. The label rises by `rise` over `riseSeconds`
// on a sine-out curve, waits `holdSeconds`, fades out over `fadeSeconds` meanwhile, and then
// calls onEnd, all on the very frames and with the very values of
//   Sequence(Spawn(EaseSineOut(MoveBy), Sequence(DelayTime, FadeOut)), CallFunc(onEnd)),
// step for step: the same time sums in the same order, the same position and opacity sets.
// Dozens of labels rise at once in a cascade, and one flat action is far cheaper to make and
// to step than eight nested ones.
#pragma once

#include <cstdint>
#include <functional>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

class ScoreLabelRise : public sugar::ActionInterval {
public:
    // Null for a negative or non-finite duration, as the actions it stands for refuse them.
    static sugar::RefPtr<ScoreLabelRise> create(float riseSeconds, const sugar::Vec2& rise, float holdSeconds,
                                                float fadeSeconds, std::function<void()> onEnd);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    // What runs now: the rise and the fade side by side, then the call, then nothing.
    enum class Stage : std::uint8_t { NotStarted, Together, Done };
    // Where the hold-then-fade half stands.
    enum class FadeStage : std::uint8_t { Hold, Fade, Finished };

    void stepRise(float dt);
    void finishHold();
    void startFade();
    void stepFade(float dt);
    void setOpacityAt(float t);

    // Set-up.
    float riseSeconds_ = 0.0f;
    sugar::Vec2 rise_;
    float holdSeconds_ = 0.0f;
    float fadeSeconds_ = 0.0f;
    float togetherSeconds_ = 0.0f;  // the longer of the rise and hold + fade
    std::function<void()> onEnd_;

    Stage stage_ = Stage::NotStarted;
    double surplus_ = 0.0;
    flat_action::PartClock together_;

    // The rise.
    bool riseFinished_ = false;
    flat_action::PartClock riseClock_;
    unsigned riseFrames_ = 0;  // frames the rise has run, for the shared curve values
    flat_action::StackedMove move_;

    // The hold and the fade.
    FadeStage fadeStage_ = FadeStage::Hold;
    flat_action::PartClock holdClock_;
    flat_action::PartClock fadeClock_;
    std::uint8_t fromOpacity_ = 255;
};
