#include "candy/kinds/JarCandySprite.h"

bool JarCandySprite::isMovable() const { return true; }

bool JarCandySprite::isExplodableByNeighbor(CandyColor color) const {
    // A colourless jar breaks from a match of any colour beside it, a coloured one from its own.
    return getColor() == CandyColor::NONE || color == getColor();
}
