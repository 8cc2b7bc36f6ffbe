/*
 * Wears a wooden box down layer by layer, keeping the layers left in the piece's kind.
 */
#include "candy/kinds/WoodenBoxCandySprite.h"

#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kParticles = "images/particlePieces/par_box_nor.png";
constexpr float kParticleDesignSize = 60.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool WoodenBoxCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool WoodenBoxCandySprite::isBottomCoverable() const { return true; }

float WoodenBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_BOX);
    piece_rules::showDieParticles(*this, kParticles, kParticleDesignSize);
    // A box with extra 3 goes to 2, then 1, returning -1 each time; the third hit finds 1 and
    // returns the removal time.
    if (_kind.extra >= 2) {
        --_kind.extra;
        updateImage();
        return -1.0f;
    }
    return kRemovalSeconds;
}
