#include "candy/kinds/LetterCandySprite.h"

bool LetterCandySprite::isMovable() const { return true; }

bool LetterCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }
