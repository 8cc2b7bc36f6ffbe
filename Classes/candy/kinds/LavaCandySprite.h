// LavaCandySprite: a fixed lava square. Matches beside it break it; in a turn in which no lava
// broke, the lava spreads.
#pragma once

#include "candy/CandySprite.h"

class LavaCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: counting the broken lava for the spread, with its sound and particles.
};
