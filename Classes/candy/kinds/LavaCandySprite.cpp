#include "candy/kinds/LavaCandySprite.h"

bool LavaCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
