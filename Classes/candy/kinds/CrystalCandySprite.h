// CrystalCandySprite: a movable crystal (extra 0 closed, 2 just opened, 1 open). A first hit opens
// it and a second one, in the same or the next turn, breaks it; left alone it closes again.
#pragma once

#include "candy/CandySprite.h"

class CrystalCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: opening on a first hit, breaking on a second, closing again with the turns.
};
