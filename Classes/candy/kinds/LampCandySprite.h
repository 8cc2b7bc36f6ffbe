// LampCandySprite: a fixed lamp. Hits and matches beside it light it up instead of removing it;
// when every lamp of the board is lit they are collected together.
#pragma once

#include "candy/CandySprite.h"

class LampCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: lighting up when hit instead of going, and going only when collected.
};
