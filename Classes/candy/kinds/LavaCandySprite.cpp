/*
 * Breaks the lava with sound and particles and adds one to a count that all lava pieces share.
 */
#include "candy/kinds/LavaCandySprite.h"

#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kParticles = "images/particlePieces/Par_Lava_break.png";
constexpr float kParticleDesignSize = 75.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

// Each thread has its own counter, so attempts on different threads do not mix their counts.
thread_local int LavaCandySprite::_explodedCount = 0;

bool LavaCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float LavaCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_LAVA);
    piece_rules::showDieParticles(*this, kParticles, kParticleDesignSize);
    ++_explodedCount;
    return kRemovalSeconds;
}
