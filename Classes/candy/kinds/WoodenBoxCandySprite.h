// WoodenBoxCandySprite: a fixed wooden box with one to three layers (extra). Every hit, also a
// match beside it, takes one layer off; while it stands the floor under it is safe.
#pragma once

#include "candy/CandySprite.h"

class WoodenBoxCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // Every hit: sound and splinters; a box of two or more layers loses one and stays, the last
    // layer goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
