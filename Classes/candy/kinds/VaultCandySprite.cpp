#include "candy/kinds/VaultCandySprite.h"

bool VaultCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _goldLeft = kGoldBars;
    return BigCandySprite::initWithKind(kind, board);
}

bool VaultCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
