// IceCookieCandySprite: a floor layer of one to three ice-cookie layers (extra) under a square's
// piece, often lying over a buried ground piece; every hit on the floor takes one layer off.
#pragma once

#include "candy/BottomCandySprite.h"

class IceCookieCandySprite : public BottomCandySprite {
public:
    // Every property query keeps the answer of the base piece.
    // Still to come: losing a layer per floor hit, and telling the ground under it when it is gone.
};
