#include "candy/kinds/IronBoxCandySprite.h"

#include "pro/SoundEffects.h"

namespace {
constexpr int kBreakSound = 15;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

float IronBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(kBreakSound);
    return kRemovalSeconds;
}
