#include "candy/kinds/KeybagCandySprite.h"

#include "candy/rules/TargetBarRelease.h"
#include "pro/SoundEffects.h"

namespace {
constexpr int kHitSound = 11;
}  // namespace

bool KeybagCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool KeybagCandySprite::isBottomCoverable() const { return true; }

bool KeybagCandySprite::isBottomImpossible() const { return true; }

float KeybagCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    piece_rules::releaseToTargetBar(*this, CandyKind{CandyType::KEY, CandyColor::NONE, 0, 0}, nullptr);
    pro::playEffect(kHitSound);
    playAnim("explode", false, nullptr);
    return -1.0f;
}
