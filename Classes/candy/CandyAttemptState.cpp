/*
 * Resets state held outside the piece instances, which destroying them leaves behind.
 */
#include "candy/CandyAttemptState.h"

#include "candy/effects/PlaneTarget.h"
#include "candy/kinds/LavaCandySprite.h"

void clearCandyAttemptState() {
    LavaCandySprite::_explodedCount = 0;
    effects::getTargetedSquares().clear();
}
