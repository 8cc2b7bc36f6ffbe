#include "candy/kinds/ColorBoxCandySprite.h"

bool ColorBoxCandySprite::isExplodableByNeighbor(CandyColor color) const {
    return color == getColor();
}

bool ColorBoxCandySprite::isBottomCoverable() const { return true; }
