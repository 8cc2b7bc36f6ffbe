// KeybagCandySprite: a fixed bag of keys that is never used up: every hit, also a match beside it,
// sends a key to the target bar while the level still needs keys. It shields the floor, and its
// square cannot be made a floor target.
#pragma once

#include "candy/CandySprite.h"

class KeybagCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    bool isBottomImpossible() const override;

    // Still to come: giving a key on every hit instead of going.
};
