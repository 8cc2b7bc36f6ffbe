/*
 * Turns away every hit on the cup except the master's exit, which takes all its squares together.
 */
#include "candy/kinds/BigcupCandySprite.h"

#include "candy/rules/BigPieceParts.h"

bool BigcupCandySprite::isExplodable() const { return false; }

bool BigcupCandySprite::isMovable() const { return true; }

void BigcupCandySprite::destroy(int, ExplosionReason reason, int, bool, CandyColor) {
    // A repeated exit must not remove the parts again.
    if (_destroyed) return;
    if (!isMaster() || reason != REASON_EXIT) {
        processDelayedDestroy();
        return;
    }
    piece_rules::removeCoveredParts(*this);
    destroyImmediately(false, false);
}
