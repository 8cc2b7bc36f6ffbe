/*
 * Peels one layer per hit and, on the last, reports to the ground before the base destroy runs.
 */
#include "candy/kinds/IceCookieCandySprite.h"

#include "candy/kinds/GroundCandySprite.h"
#include "pro/SoundEffects.h"

namespace {
}  // namespace

bool IceCookieCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _ground = nullptr;
    return BottomCandySprite::initWithKind(kind, board);
}

void IceCookieCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    if (_destroyed) return;
    pro::playEffect(pro::SOUND_BREAK_BUBBLE);
    if (_kind.extra < 2) {
        // The link is cleared before the call, so a cookie reports its death only once.
        GroundCandySprite* ground = _ground;
        _ground = nullptr;
        if (ground) ground->notifyCoverDeath(this);
        CandySprite::destroy(uid, reason, score, onTile, color);
        return;
    }
    --_kind.extra;
    updateImage();
    processDelayedDestroy();
}
