// IronBoxCandySprite: a fixed iron box. Matches beside it do not touch it: only direct hits of
// special pieces and boosters break it.
#pragma once

#include "candy/CandySprite.h"

class IronBoxCandySprite : public CandySprite {
public:
    // Every property query keeps the answer of the base piece.
    // Breaks with its sound and goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
