#include "candy/kinds/MirrorCandySprite.h"

bool MirrorCandySprite::isMovable() const { return true; }

bool MirrorCandySprite::isExplodableByNeighbor(CandyColor color) const {
    return color != CandyColor::NONE;
}
