// FireplaceCandySprite: a fixed fireplace that a hit or a match beside it puts out.
#pragma once

#include "candy/CandySprite.h"

class FireplaceCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: the flame when hit and the toggle animation at every new turn.
};
