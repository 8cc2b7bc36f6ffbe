// KeyCandySprite: the key a key bag gives. No level places it: it appears on the bag's square and
// flies straight to the target bar.
#pragma once

#include "candy/CandySprite.h"

class KeyCandySprite : public CandySprite {
public:
    // Every property query keeps the answer of the base piece.
};
