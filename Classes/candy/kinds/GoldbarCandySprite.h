// GoldbarCandySprite: the gold bar a vault gives. No level places it: it appears at the vault and
// flies straight to the target bar.
#pragma once

#include "candy/CandySprite.h"

class GoldbarCandySprite : public CandySprite {
public:
    // Every property query keeps the answer of the base piece.
};
