#include "candy/kinds/CrystalCandySprite.h"

bool CrystalCandySprite::isMovable() const { return true; }

bool CrystalCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
