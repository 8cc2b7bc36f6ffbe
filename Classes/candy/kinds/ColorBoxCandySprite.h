// ColorBoxCandySprite: a fixed box of one colour. Only a match of that colour beside it, or a
// direct hit, breaks it; while it stands the floor under it is safe.
#pragma once

#include "candy/CandySprite.h"

class ColorBoxCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // Still to come: the breaking sound and particles in its colour.
};
