#include "candy/kinds/CompassCandySprite.h"

bool CompassCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
