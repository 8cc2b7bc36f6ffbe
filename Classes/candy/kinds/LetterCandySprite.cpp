/*
 * Steps the letter down by one per hit and gives a removal time once it reaches 0.
 */
#include "candy/kinds/LetterCandySprite.h"

#include "candy/kinds/ImageParts.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
constexpr float kParticleDesignSize = 75.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool LetterCandySprite::isMovable() const { return true; }

bool LetterCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float LetterCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    // A letter already at 0 goes silently, and its number does not turn negative.
    if (_kind.extra < 1) return kRemovalSeconds;
    pro::playEffect(pro::SOUND_BREAK_OPENABLE_BOX);
    // The particles use the number before the step: a hit on letter 3 shows letter3.png, then
    // leaves 2.
    piece_rules::showDieParticles(*this, formatWithNumber("images/particlePieces/letter%d.png", _kind.extra),
                                  kParticleDesignSize);
    --_kind.extra;
    updateImage();
    return _kind.extra == 0 ? kRemovalSeconds : -1.0f;
}
