// VerticalCandySprite: the line piece made from four in a row. It matches and moves like a candy of
// its colour and clears its whole column when it goes.
#pragma once

#include "candy/CandySprite.h"

class VerticalCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    // Still to come: the column sweep when destroyed, and the sweeps of its combinations.
};
