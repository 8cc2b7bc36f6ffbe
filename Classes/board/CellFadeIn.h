// CellFadeIn: how a square's node or piece appears when a board is shown: it waits its turn,
// becomes visible and fades to full opacity (a piece also grows to its scale meanwhile). It
// ends on the very frame, with the very opacities and scales of every frame, of
//   Sequence(DelayTime(delay), Show(), FadeIn(seconds))   or, for a piece,
//   Sequence(DelayTime(delay), Show(), Spawn(FadeIn(seconds), ScaleTo(seconds, scale))),
// as one action instead of four or six: every square of every board shown runs one.
#pragma once

#include <cstdint>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"

class CellFadeIn : public sugar::ActionInterval {
public:
    // The node's fade; null for a delay or a length the nested actions refuse.
    static sugar::RefPtr<CellFadeIn> create(float delay, float seconds);
    // The piece's fade, with its growth to `scale` on both axes.
    static sugar::RefPtr<CellFadeIn> createScaling(float delay, float seconds, float scale);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    bool init(float delay, float seconds, bool scales, float scale);

    float delay_ = 0.0f;
    float seconds_ = 0.0f;
    bool scales_ = false;
    float scale_ = 1.0f;

    enum class Phase : std::uint8_t { Waiting, Fading, Over };
    Phase phase_ = Phase::Waiting;
    flat_action::PartClock waited_;  // the delay's own sum of frame times
    flat_action::PartClock faded_;   // the fade's (and the growth's) own sum
    std::uint8_t fromOpacity_ = 0;
    float fromScaleX_ = 1.0f;
    float fromScaleY_ = 1.0f;
    double surplus_ = 0.0;

    // The fade's frame: the opacity, then the scale, at its progress t.
    void show(float t);
};
