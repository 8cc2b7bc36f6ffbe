/*
 * Answers each hit by releasing a key towards the target bar, then plays the sound and the shake.
 */
#include "candy/kinds/KeybagCandySprite.h"

#include "candy/rules/TargetBarRelease.h"
#include "pro/SoundEffects.h"

namespace {
}  // namespace

bool KeybagCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool KeybagCandySprite::isBottomCoverable() const { return true; }

bool KeybagCandySprite::isBottomImpossible() const { return true; }

float KeybagCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    piece_rules::releaseToTargetBar(*this, CandyKind{CandyType::KEY, CandyColor::NONE, 0, 0}, nullptr);
    pro::playEffect(pro::SOUND_BREAK_KEY_BAG);
    playAnim("explode", false, nullptr);
    // A negative time keeps the piece on its square, ready for the next hit.
    return -1.0f;
}
