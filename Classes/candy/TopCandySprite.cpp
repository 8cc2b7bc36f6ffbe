#include "candy/TopCandySprite.h"

// Covers that lock nothing leave the counters alone; each cover class adds what it locks.
void TopCandySprite::onAttach() {}

void TopCandySprite::onDetach() {}
