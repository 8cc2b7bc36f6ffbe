// FrozenCandySprite: ice over a square's piece, one to three layers (extra). It keeps the piece out
// of matches and in place, breaks also from matches beside it, and shields the floor.
#pragma once

#include "candy/TopCandySprite.h"

class FrozenCandySprite : public TopCandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // Still to come: locking its square while attached, and losing a layer per hit.
};
