// JellyCandySprite: a floor layer of one to three jelly layers (extra) under a square's piece;
// every hit on the floor takes one layer off.
#pragma once

#include "candy/BottomCandySprite.h"

class JellyCandySprite : public BottomCandySprite {
public:
    // Every property query keeps the answer of the base piece.
    // Still to come: losing a layer per floor hit.
};
