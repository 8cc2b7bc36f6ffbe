#include "candy/kinds/RainbowCandySprite.h"

bool RainbowCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _targetColor = CandyColor::NONE;
    return CandySprite::initWithKind(kind, board);
}

bool RainbowCandySprite::isMatchable() const { return true; }

bool RainbowCandySprite::isMovable() const { return true; }

bool RainbowCandySprite::isEffectiveToNeighbors() const { return true; }
