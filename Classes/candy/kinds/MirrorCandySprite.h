// MirrorCandySprite: a movable mirror. An explosion of any colour beside it breaks it, and it
// leaves a candy of that colour on its square; a direct hit leaves nothing.
#pragma once

#include "candy/CandySprite.h"

class MirrorCandySprite : public CandySprite {
public:
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    // Still to come: remembering the colour that broke it and leaving a candy of that colour.
};
