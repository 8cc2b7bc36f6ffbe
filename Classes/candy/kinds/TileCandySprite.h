// TileCandySprite: a floor tile under a square's piece. It is never removed; tiles spread to the
// squares that a group standing on tiles reaches.
#pragma once

#include "candy/BottomCandySprite.h"

class TileCandySprite : public BottomCandySprite {
public:
    bool isExplodable() const override;
};
