#include "candy/kinds/FrozenCandySprite.h"

#include "candy/rules/CoverLocks.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {

constexpr int kBreakSound = 9;
const char* const kParticles = "images/particlePieces/ice_oven.png";
constexpr float kParticleDesignSize = 50.0f;
constexpr piece_rules::CoverLocks kLocks{true, true, true};

}  // namespace

bool FrozenCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool FrozenCandySprite::isBottomCoverable() const { return true; }

void FrozenCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    // A cover riding a conveyor is off its square; a broken one takes no more hits.
    if (_destroyed || _state == STATE_MOVING) return;
    pro::playEffect(kBreakSound);
    piece_rules::showDieParticles(*this, kParticles, kParticleDesignSize);
    piece_rules::changeLocks(getCell(), kLocks, -1);
    if (_kind.extra < 2) {
        CandySprite::destroy(uid, reason, score, onTile, color);
        return;
    }
    --_kind.extra;
    updateImage();
}

void FrozenCandySprite::onAttach() { piece_rules::changeLocks(getCell(), kLocks, _kind.extra); }

void FrozenCandySprite::onDetach() { piece_rules::changeLocks(getCell(), kLocks, -_kind.extra); }
