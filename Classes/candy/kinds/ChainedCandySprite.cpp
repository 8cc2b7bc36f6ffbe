#include "candy/kinds/ChainedCandySprite.h"

sugar::RefPtr<ChainedCandySprite> ChainedCandySprite::create() {
    return sugar::makeInit<ChainedCandySprite>();
}

bool ChainedCandySprite::init() {
    if (!TopCandySprite::init()) return false;
    _locks.clear();
    return true;
}

bool ChainedCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _fellows = 0;
    _locks.clear();
    return TopCandySprite::initWithKind(kind, board);
}

bool ChainedCandySprite::isBottomCoverable() const { return true; }
