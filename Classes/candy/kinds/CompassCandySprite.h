// CompassCandySprite: a fixed compass under covers: it passes every hit to the covers of its square
// and goes only when a hit leaves the square uncovered.
#pragma once

#include "candy/CandySprite.h"

class CompassCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: passing hits to its covers, and staying while its square has none.
};
