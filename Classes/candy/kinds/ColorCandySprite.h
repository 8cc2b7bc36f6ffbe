// ColorCandySprite: the plain coloured candy, the piece every match is made of. It matches, can be
// swapped and falls, and when it goes in a match it also hits its four neighbours.
#pragma once

#include "candy/CandySprite.h"

class ColorCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    // The burst, the particles and (when no target wants it) the shrink; removed after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
