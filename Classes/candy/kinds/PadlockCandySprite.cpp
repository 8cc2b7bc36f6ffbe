#include "candy/kinds/PadlockCandySprite.h"

#include "candy/kinds/ImageParts.h"

namespace {
int gLastLockId = 0;  // ids are never reused during a run
}  // namespace

bool PadlockCandySprite::initWithKind(const CandyKind& kind, Board* board) {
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

void PadlockCandySprite::linkWithChains() {}
