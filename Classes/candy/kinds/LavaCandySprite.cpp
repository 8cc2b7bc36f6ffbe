#include "candy/kinds/LavaCandySprite.h"

#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
constexpr int kBreakSound = 12;
const char* const kParticles = "images/particlePieces/Par_Lava_break.png";
constexpr float kParticleDesignSize = 75.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

thread_local int LavaCandySprite::_explodedCount = 0;

bool LavaCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float LavaCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(kBreakSound);
    piece_rules::showDieParticles(*this, kParticles, kParticleDesignSize);
    ++_explodedCount;
    return kRemovalSeconds;
}
