// LavaCandySprite: a fixed lava square. Matches beside it break it; every broken lava is counted,
// and in a turn in which none broke the board lets the lava spread.
#pragma once

#include "candy/CandySprite.h"

class LavaCandySprite : public CandySprite {
public:
    // Lava pieces broken since the board last started a new turn, in the attempt running on the
    // thread (the board reads it and sets it back to 0; a new attempt starts it at 0).
    static thread_local int _explodedCount;

    bool isExplodableByNeighbor(CandyColor color) const override;
    // Breaks (sound, particles), is counted, and goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
