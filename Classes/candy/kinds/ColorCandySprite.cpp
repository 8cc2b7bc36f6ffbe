#include "candy/kinds/ColorCandySprite.h"

bool ColorCandySprite::isMatchable() const { return true; }

bool ColorCandySprite::isMovable() const { return true; }

bool ColorCandySprite::isEffectiveToNeighbors() const { return true; }
