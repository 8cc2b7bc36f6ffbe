#include "candy/kinds/FireplaceCandySprite.h"

bool FireplaceCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
