// BearCandySprite: a fixed bear (variant in extra) that loses one layer per hit, also from a match
// beside it, until it is freed: the last hit shows the free bear and it goes after 0.1 s.
#pragma once

#include "candy/CandySprite.h"

class BearCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
