// CrownCandySprite: a fixed crown that opens and closes every turn (extra 0 open, 1 closed). Only
// an open crown can be broken; a closed one ignores the matches beside it.
#pragma once

#include "candy/CandySprite.h"

class CrownCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: closing and opening every turn, and ignoring hits while closed.
};
