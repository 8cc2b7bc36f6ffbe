// JellyCandySprite: a floor layer of one to three jelly layers (extra) under a square's piece;
// every hit on the floor takes one layer off, and the last one counts for the jelly target at
// once.
#pragma once

#include "candy/BottomCandySprite.h"

class JellyCandySprite : public BottomCandySprite {
public:
    using CandySprite::destroy;

    // One layer off per floor hit (with its sound); the last one removes the jelly.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
};
