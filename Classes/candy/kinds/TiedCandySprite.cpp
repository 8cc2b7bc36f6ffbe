#include "candy/kinds/TiedCandySprite.h"

#include "candy/rules/CoverLocks.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {

constexpr int kBreakSound = 18;
const char* const kParticles = "images/particlePieces/wired.png";
constexpr float kParticleDesignSize = 50.0f;
constexpr piece_rules::CoverLocks kLocks{false, true, true};  // a tied piece still matches

}  // namespace

void TiedCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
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

void TiedCandySprite::onAttach() { piece_rules::changeLocks(getCell(), kLocks, _kind.extra); }

void TiedCandySprite::onDetach() { piece_rules::changeLocks(getCell(), kLocks, -_kind.extra); }
