/*
 * Takes one layer off per hit and leaves the last one to the base destroy.
 */
#include "candy/kinds/JellyCandySprite.h"

#include "pro/SoundEffects.h"

namespace {
}  // namespace

void JellyCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    if (_destroyed) return;
    pro::playEffect(pro::SOUND_BREAK_BUBBLE);
    // Extra 3 takes three hits: 3 to 2, 2 to 1, then removal.
    if (_kind.extra < 2) {
        CandySprite::destroy(uid, reason, score, onTile, color);
        return;
    }
    --_kind.extra;
    updateImage();
    processDelayedDestroy();
}
