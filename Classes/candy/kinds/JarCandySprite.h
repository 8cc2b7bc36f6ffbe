// JarCandySprite: a pot that can be swapped and falls but never matches. A neighbouring match of
// its colour breaks it; a colourless jar breaks from a neighbouring match of any colour.
#pragma once

#include "candy/CandySprite.h"

class JarCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Breaks (sound, particles of its colour) and goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
};
