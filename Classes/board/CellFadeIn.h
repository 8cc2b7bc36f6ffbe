// CellFadeIn: how a square's node or piece appears when a board is shown: it waits its turn,
// becomes visible and fades to full opacity (a piece also grows to its scale meanwhile). It
// ends on the very frame, with the very opacities and scales of every frame, of
//   Sequence(DelayTime(delay), Show(), FadeIn(seconds))   or, for a piece,
//   Sequence(DelayTime(delay), Show(), Spawn(FadeIn(seconds), ScaleTo(seconds, scale))),
// as one action instead of four or six: every square of every board shown runs one. The nodes
// of one square wait and fade on the very same frames, so one fade may carry them all.
#pragma once

#include <cstdint>
#include <vector>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"

class CellFadeIn : public sugar::ActionInterval {
public:
    // The node's fade; null for a delay or a length the nested actions refuse.
    static sugar::RefPtr<CellFadeIn> create(float delay, float seconds);
    // The piece's fade, with its growth to `scale` on both axes.
    static sugar::RefPtr<CellFadeIn> createScaling(float delay, float seconds, float scale);

    // Another node that fades with the target, frame for frame, as if it ran a fade of its own
    // (made by create, started on the same frame): it shows when the target does and fades from
    // what it shows then. Only for a node's fade, before its first step, and for a node that
    // steps when the target does (no actions of its own, running as the target runs); false
    // otherwise. A clone fades its target alone.
    bool follow(sugar::Node* node);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    bool init(float delay, float seconds, bool scales, float scale);

    // Most frames of a fade fall in its wait, which reads the delay and the phase with the base's
    // fields: those come first. The delay starts with the action and sums the same frame times
    // from 0, so the action's own elapsed time is its clock.
    enum class Phase : std::uint8_t { Waiting, Fading, Over };
    float delay_ = 0.0f;
    Phase phase_ = Phase::Waiting;
    bool scales_ = false;
    std::uint8_t fromOpacity_ = 0;
    float seconds_ = 0.0f;
    float scale_ = 1.0f;
    flat_action::PartClock faded_;  // the fade's (and the growth's) own sum
    float fromScaleX_ = 1.0f;
    float fromScaleY_ = 1.0f;
    double surplus_ = 0.0;
    struct Follower {
        sugar::RefPtr<sugar::Node> node;
        std::uint8_t fromOpacity = 0;
    };
    std::vector<Follower> followers_;

    // The fade's frame: the opacity, then the scale, at its progress t.
    void show(float t);
};
