// JarCandySprite: a pot that can be swapped and falls but never matches. A neighbouring match of
// its colour breaks it; a colourless jar breaks from a neighbouring match of any colour.
#pragma once

#include "candy/CandySprite.h"

class JarCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: the breaking sound and particles when destroyed.
};
