// LayeredCoverCandySprite: the common rule of ice and ropes, a cover of one to three layers
// (extra) that holds some of its square's locks by its strength. Each hit takes one layer off,
// with its sound and particles, and gives back one unit of each lock it holds; the last layer
// removes the cover through the usual destroy protocol.
#pragma once

#include "candy/TopCandySprite.h"
#include "candy/rules/CoverLocks.h"
#include "pro/SoundEffects.h"

namespace piece_rules {

// What tells one layered cover from another.
struct LayeredCoverStyle {
    pro::SoundEffect breakSound = pro::SOUND_BREAK_BIG_STAR;  // played on every hit
    const char* particles = nullptr;      // picture of the pieces that fly off
    float particleDesignSize = 50.0f;     // design size of that picture, in design units
    CoverLocks locks;
};

}  // namespace piece_rules

class LayeredCoverCandySprite : public TopCandySprite {
public:
    using CandySprite::destroy;

    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // The square's locks rise by the layers left, and fall by them again.
    void onAttach() override;
    void onDetach() override;

protected:
    explicit LayeredCoverCandySprite(const piece_rules::LayeredCoverStyle& style) : _style(style) {}

private:
    const piece_rules::LayeredCoverStyle& _style;
};
