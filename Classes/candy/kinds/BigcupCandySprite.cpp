#include "candy/kinds/BigcupCandySprite.h"

bool BigcupCandySprite::isExplodable() const { return false; }

bool BigcupCandySprite::isMovable() const { return true; }
