// FrozenCandySprite: ice over a square's piece, one to three layers (extra). It keeps the piece out
// of matches and in place, breaks also from matches beside it, and shields the floor. Each hit
// takes one layer off and gives back one unit of each of the three locks; the last layer goes
// and counts for the frozen target at once.
#pragma once

#include "candy/rules/LayeredCover.h"

class FrozenCandySprite : public LayeredCoverCandySprite {
public:
    FrozenCandySprite();

    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
};
