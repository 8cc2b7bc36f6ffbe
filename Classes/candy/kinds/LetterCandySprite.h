// LetterCandySprite: a movable letter tile (extra = the letter number). Each hit, also a match
// beside it, turns it into the next lower letter until it is gone.
#pragma once

#include "candy/CandySprite.h"

class LetterCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: stepping down one letter per hit.
};
