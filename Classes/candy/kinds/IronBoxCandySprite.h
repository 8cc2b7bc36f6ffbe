// IronBoxCandySprite: a fixed iron box. Matches beside it do not touch it: only direct hits of
// special pieces and boosters break it.
#pragma once

#include "candy/CandySprite.h"

class IronBoxCandySprite : public CandySprite {
public:
    // Every property query keeps the answer of the base piece.
    // Still to come: its sound when destroyed.
};
