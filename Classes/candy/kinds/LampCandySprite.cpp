#include "candy/kinds/LampCandySprite.h"

bool LampCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
