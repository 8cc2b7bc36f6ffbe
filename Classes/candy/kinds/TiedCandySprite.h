// TiedCandySprite: ropes over a square's piece, one to three layers (extra). The piece can still be
// matched but neither moved nor swapped; matches beside it do not touch the ropes. Each hit takes
// one layer off and gives back one unit of the move and swap locks; the last layer goes and
// counts for the tied target at once.
#pragma once

#include "candy/rules/LayeredCover.h"

class TiedCandySprite : public LayeredCoverCandySprite {
public:
    TiedCandySprite();
};
