// TopCandySprite: the base of the covers stacked over a square (FROZEN, TIED, CHAINED). A cover
// changes the square's lock counters when it is put on (onAttach) or taken off (onDetach); the
// base changes nothing, each cover class adds or subtracts what it locks.
#pragma once

#include "candy/CandySprite.h"

class TopCandySprite : public CandySprite {
public:
    virtual void onAttach();
    virtual void onDetach();
};
