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

    void stepRise();
    void finishHold();
    void stepFade(float dt);
    void setOpacityAt(float t);

    // The side-by-side part, the rise and the hold all start on the first frame and sum the same
    // frame times from 0, so the action's own elapsed time is each of their clocks; only the
    // fade, which starts later with the hold's leftover, sums its own. The fields every frame
    // reads come first, next to the base's, so that a frame touches as few cache lines as it can.
    float riseSeconds_ = 0.0f;
    float holdSeconds_ = 0.0f;
    float fadeSeconds_ = 0.0f;
    Stage stage_ = Stage::NotStarted;
    bool riseFinished_ = false;
    FadeStage fadeStage_ = FadeStage::Hold;
    std::uint8_t fromOpacity_ = 255;
    flat_action::PartClock fadeClock_;
    std::uint32_t riseFrames_ = 0;  // frames the rise has run, for the shared curve values
    sugar::Vec2 rise_;
    flat_action::StackedMove move_;

    // Read at the end, or only by create() and clone().
    float togetherSeconds_ = 0.0f;  // the longer of the rise and hold + fade
    double surplus_ = 0.0;
    std::function<void()> onEnd_;
};
