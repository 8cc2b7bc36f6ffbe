/*
 * Ties a padlock to the chain over its square through a lock id. initWithKind draws the id,
 * linkWithChains registers it with the chain, and destroyByFunction passes the same id back to
 * release it, so linking has to follow initialisation.
 */
#include "candy/kinds/PadlockCandySprite.h"

#include "board/Board.h"
#include "candy/kinds/ChainedCandySprite.h"
#include "candy/kinds/ImageParts.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
// Ids are never reused during a thread's run; they are only compared for equality.
thread_local int gLastLockId = 0;
}  // namespace

bool PadlockCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // A padlock initialised again gets a fresh id, so a chain still holding the old one does not
    // belong to it.
    _lockId = ++gLastLockId;
    return CandySprite::initWithKind(kind, board);
}

bool PadlockCandySprite::isExplodableByNeighbor(CandyColor color) const {
    return color == getColor();
}

bool PadlockCandySprite::isBottomCoverable() const { return true; }

void PadlockCandySprite::updateImage() {
    CandySprite::updateImage();
    // The lock frames are numbered by the colour itself, 1-6.
    const int color = toInt(getColor());
    setPartFrame(getImage(), {"lock"},
                 formatWithNumber("images/plist/img_candy/padlock/ColorLock_%d.png", color));
}

void PadlockCandySprite::linkWithChains() {
    const pro::List<CandySprite*>* covers = _board ? _board->getTopCandies(_row, _col) : nullptr;
    if (!covers) return;
    for (CandySprite* cover : *covers) {
        if (auto* chain = dynamic_cast<ChainedCandySprite*>(cover)) {
            chain->registerLock(_lockId);
            // The first chain among the covers takes the id; further ones are not looked at.
            return;
        }
    }
}

float PadlockCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    // Without a board the cast yields null, and the padlock opens without touching a chain.
    if (auto* chain = dynamic_cast<ChainedCandySprite*>(_board ? _board->getTopmostCandy(_row, _col) : nullptr))
        chain->destroyChain(_lockId);
    pro::playEffect(pro::SOUND_BREAK_POISON);
    playAnim("explode", false, nullptr);
    return piece_rules::animationLength(*this, "explode");
}
