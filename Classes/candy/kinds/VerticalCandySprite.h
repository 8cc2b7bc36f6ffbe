// VerticalCandySprite: the line piece made from four in a row. It matches and moves like a candy of
// its colour and clears its whole column when it goes.
#pragma once

#include "candy/CandySprite.h"

class VerticalCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    // By function: 1 nothing (0 s); 2 its row; 9 its column, then its row; 10 the bomb lines
    // across its column (rows first), 11 along it (columns first), both 0.7 s; otherwise its
    // column. A sweep keeps the piece for 0.5 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
