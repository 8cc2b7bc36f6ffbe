// LetterCandySprite: a movable letter tile (extra = the letter number). Each hit, also a match
// beside it, turns it into the next lower letter; it goes 0.1 s after the hit that reaches 0.
#pragma once

#include "candy/CandySprite.h"

class LetterCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
