/*
 * Answers yes to matching, moving and affecting neighbours, whatever the piece's state.
 */
#include "candy/kinds/HorizontalCandySprite.h"

bool HorizontalCandySprite::isMatchable() const { return true; }

bool HorizontalCandySprite::isMovable() const { return true; }

bool HorizontalCandySprite::isEffectiveToNeighbors() const { return true; }
