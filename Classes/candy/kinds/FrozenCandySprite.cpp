#include "candy/kinds/FrozenCandySprite.h"

namespace {

// Ice holds all three locks: the piece under it neither matches, falls nor swaps.
const piece_rules::LayeredCoverStyle kIce{pro::SOUND_BREAK_ICE, "images/particlePieces/ice_oven.png", 50.0f,
                                          {true, true, true}};

}  // namespace

FrozenCandySprite::FrozenCandySprite() : LayeredCoverCandySprite(kIce) {}

bool FrozenCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool FrozenCandySprite::isBottomCoverable() const { return true; }
