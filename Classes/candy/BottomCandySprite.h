// BottomCandySprite: the base of the floor layers under a square's piece (TILE, JELLY,
// ICE_COOKIE). Its picture always fills exactly one default cell (75 x 75 design units).
#pragma once

#include "candy/CandySprite.h"

class BottomCandySprite : public CandySprite {
public:
    void updateImage() override;
};
