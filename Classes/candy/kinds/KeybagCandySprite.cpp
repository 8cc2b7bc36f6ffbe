#include "candy/kinds/KeybagCandySprite.h"

bool KeybagCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool KeybagCandySprite::isBottomCoverable() const { return true; }

bool KeybagCandySprite::isBottomImpossible() const { return true; }
