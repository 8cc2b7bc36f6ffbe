// BearCandySprite: a fixed bear (variant in extra) that loses one layer per hit, also from a match
// beside it, until it is freed.
#pragma once

#include "candy/CandySprite.h"

class BearCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: losing a layer per hit before it is freed.
};
