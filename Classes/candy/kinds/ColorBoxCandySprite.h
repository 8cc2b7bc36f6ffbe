// ColorBoxCandySprite: a fixed box of one colour. Only a match of that colour beside it, or a
// direct hit, breaks it; while it stands the floor under it is safe.
#pragma once

#include "candy/CandySprite.h"

class ColorBoxCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // Breaks (sound, splinters of its colour) and goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
