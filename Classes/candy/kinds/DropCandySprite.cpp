#include "candy/kinds/DropCandySprite.h"

bool DropCandySprite::isExplodable() const { return false; }

bool DropCandySprite::isMovable() const { return true; }
