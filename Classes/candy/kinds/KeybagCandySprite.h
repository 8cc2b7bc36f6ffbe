// KeybagCandySprite: a fixed bag of keys that is never used up: every hit, also a match beside it,
// sends a key to the target bar while the level still needs keys, and shakes the bag ("explode").
// It shields the floor, and its square cannot be made a floor target.
#pragma once

#include "candy/CandySprite.h"

class KeybagCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    bool isBottomImpossible() const override;

    // Gives a key when a target still wants one; the bag itself always stays.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
