/*
 * Plays the break sound and returns the 0.1 s after which the box goes.
 */
#include "candy/kinds/IronBoxCandySprite.h"

#include "pro/SoundEffects.h"

namespace {
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

float IronBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_M_BOX);
    return kRemovalSeconds;
}
