// CompassCandySprite: a fixed compass under covers: it passes every hit to the covers of its square
// and goes (after 0.1 s) only when a hit leaves the square uncovered; a compass without covers
// cannot be destroyed.
#pragma once

#include "candy/CandySprite.h"

class CompassCandySprite : public CandySprite {
public:
    using CandySprite::destroy;

    bool isExplodableByNeighbor(CandyColor color) const override;
    // The hit goes to the topmost cover; when none is left after it, the compass takes the same
    // hit through the common protocol.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
};
