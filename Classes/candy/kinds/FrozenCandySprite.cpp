#include "candy/kinds/FrozenCandySprite.h"

bool FrozenCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool FrozenCandySprite::isBottomCoverable() const { return true; }
