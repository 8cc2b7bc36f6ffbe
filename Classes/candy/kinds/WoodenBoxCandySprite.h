// WoodenBoxCandySprite: a fixed wooden box with one to three layers (extra). Every hit, also a
// match beside it, takes one layer off; while it stands the floor under it is safe.
#pragma once

#include "candy/CandySprite.h"

class WoodenBoxCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // Still to come: losing a layer per hit, with its sound and particles.
};
