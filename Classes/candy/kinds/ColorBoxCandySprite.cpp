/*
 * Reacts to neighbouring matches of its own colour and breaks on the first hit that reaches
 * destroyByFunction, with removal 0.1 s later.
 */
#include "candy/kinds/ColorBoxCandySprite.h"

#include "candy/kinds/ImageParts.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
constexpr float kParticleDesignSize = 60.0f;
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool ColorBoxCandySprite::isExplodableByNeighbor(CandyColor color) const {
    return color == getColor();
}

bool ColorBoxCandySprite::isBottomCoverable() const { return true; }

float ColorBoxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_BOX);
    // Picture numbers start one below the colour's number, so colour 1 uses par_box_0.png.
    piece_rules::showDieParticles(
        *this, formatWithNumber("images/particlePieces/par_box_%d.png", toInt(getColor()) - 1), kParticleDesignSize);
    return kRemovalSeconds;
}
