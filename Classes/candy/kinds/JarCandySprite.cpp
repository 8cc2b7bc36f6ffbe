#include "candy/kinds/JarCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
constexpr float kParticleDesignSize = 75.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool JarCandySprite::isMovable() const { return true; }

bool JarCandySprite::isExplodableByNeighbor(CandyColor color) const {
    // A colourless jar breaks from a match of any colour beside it, a coloured one from its own.
    return getColor() == CandyColor::NONE || color == getColor();
}

float JarCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_JAR);
    const std::string texture = getColor() == CandyColor::NONE
                                    ? std::string("images/particlePieces/par_jar_nor.png")
                                    : formatWithNumber("images/particlePieces/par_jar_%d.png", toInt(getColor()) - 1);
    piece_rules::showDieParticles(*this, texture, kParticleDesignSize);
    return kRemovalSeconds;
}
