/*
 * Answers that a floor tile cannot be exploded, whatever its state.
 */
#include "candy/kinds/TileCandySprite.h"

bool TileCandySprite::isExplodable() const { return false; }
