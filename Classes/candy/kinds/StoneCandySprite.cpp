/*
 * Gives the fixed answers that keep a stone's square blocked; it holds no state.
 */
#include "candy/kinds/StoneCandySprite.h"

bool StoneCandySprite::isExplodable() const { return false; }

bool StoneCandySprite::isConveyable() const { return false; }

bool StoneCandySprite::isBottomCoverable() const { return true; }

bool StoneCandySprite::isBottomImpossible() const { return true; }
