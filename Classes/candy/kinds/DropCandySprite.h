// DropCandySprite: a collectable drop (variant 1 or 2 in extra). Nothing destroys it: it falls like
// a candy and leaves the board when it stands on an exit square.
#pragma once

#include "candy/CandySprite.h"

class DropCandySprite : public CandySprite {
public:
    bool isExplodable() const override;
    bool isMovable() const override;

    // Still to come: the toggle animation at every new turn.
};
