// CrownCandySprite: a fixed crown that opens and closes every turn (extra 0 open, 1 closed). Only
// an open crown can be broken; a closed one ignores the matches beside it, and a hit on it
// changes nothing. A broken crown plays its "explode" and goes when that animation ends.
#pragma once

#include "candy/CandySprite.h"

class CrownCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    // Before every new turn: an open crown closes ("hide"), a closed one opens ("show").
    void updateState();
    bool isOpen() const { return getExtra() == 0; }
};
