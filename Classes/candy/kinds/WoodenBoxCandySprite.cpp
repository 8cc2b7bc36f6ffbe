#include "candy/kinds/WoodenBoxCandySprite.h"

bool WoodenBoxCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool WoodenBoxCandySprite::isBottomCoverable() const { return true; }
