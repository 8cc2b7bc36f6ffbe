// HorizontalCandySprite: the line piece made from four in a column. It matches and moves like a
// candy of its colour and clears its whole row when it goes.
#pragma once

#include "candy/CandySprite.h"

class HorizontalCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    // By function: 1 nothing (0 s); 3 its column; 9 its row, then its column; 10 the bomb lines
    // across its row (columns first), 11 along it (rows first), both 0.7 s; otherwise its row.
    // A sweep keeps the piece for 0.5 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
