// LavaCandySprite: a fixed lava square. Matches beside it break it; every broken lava is counted,
// and in a turn in which none broke the board lets the lava spread.
#pragma once

#include "candy/CandySprite.h"

class LavaCandySprite : public CandySprite {
public:
    // Lava pieces broken since the board last started a new turn (process-wide; the board reads
    // it and sets it back to 0).
    static int _explodedCount;

    bool isExplodableByNeighbor(CandyColor color) const override;
    // Breaks (sound, particles), is counted, and goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
