#include "candy/kinds/CompassCandySprite.h"

bool CompassCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

void CompassCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    // Moving or uncovered, the hit changes nothing but is used up, so the compass stands again.
    if (_destroyed) return;
    if (_state == STATE_MOVING || !destroyTop(uid, reason, score)) {
        processDelayedDestroy();
        return;
    }
    if (!hasTop()) CandySprite::destroy(uid, reason, score, onTile, color);
}
