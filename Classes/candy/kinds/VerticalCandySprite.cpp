#include "candy/kinds/VerticalCandySprite.h"

bool VerticalCandySprite::isMatchable() const { return true; }

bool VerticalCandySprite::isMovable() const { return true; }

bool VerticalCandySprite::isEffectiveToNeighbors() const { return true; }
