#include "candy/kinds/CrownCandySprite.h"

bool CrownCandySprite::isExplodableByNeighbor(CandyColor) const {
    // An open crown (extra 0) breaks from a match of any colour beside it, a closed one ignores it.
    return getExtra() == 0;
}
