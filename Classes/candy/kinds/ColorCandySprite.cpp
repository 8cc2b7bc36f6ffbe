/*
 * Answers yes to the match, move and neighbour-hit questions, and leaves its removal to
 * showPieceBurst, returning that effect's length as the delay.
 */
#include "candy/kinds/ColorCandySprite.h"

#include "candy/effects/PieceBurst.h"

bool ColorCandySprite::isMatchable() const { return true; }

bool ColorCandySprite::isMovable() const { return true; }

bool ColorCandySprite::isEffectiveToNeighbors() const { return true; }

float ColorCandySprite::destroyByFunction(int, ExplosionReason, bool hasTarget, bool, CandyColor) {
    effects::showPieceBurst(*this, hasTarget);
    return effects::kPieceBurstSeconds;
}
