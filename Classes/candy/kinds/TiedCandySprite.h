// TiedCandySprite: ropes over a square's piece, one to three layers (extra). The piece can still be
// matched but neither moved nor swapped; matches beside it do not touch the ropes.
#pragma once

#include "candy/TopCandySprite.h"

class TiedCandySprite : public TopCandySprite {
public:
    // Every property query keeps the answer of the base piece.
    // Still to come: locking its square while attached, and losing a layer per hit.
};
