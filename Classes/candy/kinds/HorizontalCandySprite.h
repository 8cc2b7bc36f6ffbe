// HorizontalCandySprite: the line piece made from four in a column. It matches and moves like a
// candy of its colour and clears its whole row when it goes.
#pragma once

#include "candy/CandySprite.h"

class HorizontalCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    // Still to come: the row sweep when destroyed, and the sweeps of its combinations.
};
