#include "candy/kinds/BombCandySprite.h"

#include "candy/kinds/ImageParts.h"

bool BombCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    CandyKind fresh = kind;
    fresh.extra = 0;
    return CandySprite::initWithKind(fresh, board);
}

bool BombCandySprite::isMatchable() const { return true; }

bool BombCandySprite::isMovable() const { return true; }

bool BombCandySprite::isEffectiveToNeighbors() const { return true; }

void BombCandySprite::updateImage() {
    CandySprite::updateImage();
    // A colourless bomb shows the sweet of the first colour.
    const int index = isPieceColor(getColor()) ? toInt(getColor()) - 1 : 0;
    setPartFrame(getImage(), {"candy"},
                 formatWithNumber("images/plist/img_candy/block_bomb_%d.png", index));
}
