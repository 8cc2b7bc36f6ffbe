// FrozenCandySprite: ice over a square's piece, one to three layers (extra). It keeps the piece out
// of matches and in place, breaks also from matches beside it, and shields the floor. Each hit
// takes one layer off and gives back one unit of each of the three locks; the last layer goes
// and counts for the frozen target at once.
#pragma once

#include "candy/TopCandySprite.h"

class FrozenCandySprite : public TopCandySprite {
public:
    using CandySprite::destroy;

    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;

    // One layer off per hit (sound, ice particles, each lock of the square one lower); the last
    // one removes the cover.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // The square's explode, move and swap locks rise by the layers left, and fall by them again.
    void onAttach() override;
    void onDetach() override;
};
