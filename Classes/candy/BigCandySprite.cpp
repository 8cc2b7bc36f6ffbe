/*
 * Holds a bare pointer to the master piece; initWithKind clears it, so isMaster is false until
 * setMaster links the instance again.
 */
#include "candy/BigCandySprite.h"

bool BigCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _master = nullptr;
    return CandySprite::initWithKind(kind, board);
}

pro::IntVec2 BigCandySprite::getCandySize() const { return {2, 2}; }

bool BigCandySprite::isMaster() const { return _master == this; }

BigCandySprite* BigCandySprite::getMaster() const { return _master; }

void BigCandySprite::setMaster(BigCandySprite* master) { _master = master; }
