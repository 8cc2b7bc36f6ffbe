#include "candy/kinds/CrownCandySprite.h"

#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kParticles = "images/particlePieces/crown.png";
constexpr float kParticleDesignSize = 50.0f;
}  // namespace

bool CrownCandySprite::isExplodableByNeighbor(CandyColor) const {
    // An open crown (extra 0) breaks from a match of any colour beside it, a closed one ignores it.
    return getExtra() == 0;
}

float CrownCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    if (!isOpen()) return -1.0f;
    pro::playEffect(pro::SOUND_BREAK_CROWN);
    piece_rules::showDieParticles(*this, kParticles, kParticleDesignSize);
    playAnim("explode", false, nullptr);
    return piece_rules::animationLength(*this, "explode");
}

void CrownCandySprite::updateState() {
    if (isOpen()) {
        _kind.extra = 1;
        noteBoardChange();
        playAnim("hide", false, nullptr);
    } else {
        _kind.extra = 0;
        noteBoardChange();
        playAnim("show", false, nullptr);
    }
}
