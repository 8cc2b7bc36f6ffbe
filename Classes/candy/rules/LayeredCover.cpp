/*
 * Takes hits on a layered cover and keeps its square's locks in step. The style, held by
 * reference, has to outlive the cover.
 */
#include "candy/rules/LayeredCover.h"

#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

void LayeredCoverCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile,
                                      CandyColor color) {
    // A cover riding a conveyor is off its square; a broken one takes no more hits.
    if (_destroyed || _state == STATE_MOVING) return;
    pro::playEffect(_style.breakSound);
    piece_rules::showDieParticles(*this, _style.particles, _style.particleDesignSize);
    piece_rules::changeLocks(getCell(), _style.locks, -1);
    // From extra 3, two hits leave 2 and then 1; the third finds 1 and goes to the base destroy.
    if (_kind.extra < 2) {
        CandySprite::destroy(uid, reason, score, onTile, color);
        return;
    }
    --_kind.extra;
    updateImage();
}

// A cover of three layers adds 3 to each lock it holds.
void LayeredCoverCandySprite::onAttach() { piece_rules::changeLocks(getCell(), _style.locks, _kind.extra); }

void LayeredCoverCandySprite::onDetach() { piece_rules::changeLocks(getCell(), _style.locks, -_kind.extra); }
