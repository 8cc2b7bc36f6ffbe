#include "candy/kinds/TiedCandySprite.h"

namespace {

// A tied piece still matches; the ropes only keep it in place.
const piece_rules::LayeredCoverStyle kRopes{pro::SOUND_BREAK_POISON, "images/particlePieces/wired.png", 50.0f,
                                            {false, true, true}};

}  // namespace

TiedCandySprite::TiedCandySprite() : LayeredCoverCandySprite(kRopes) {}
