#include "candy/kinds/BearCandySprite.h"

bool BearCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
