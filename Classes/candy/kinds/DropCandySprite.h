// DropCandySprite: a collectable drop (variant 1 or 2 in extra). Nothing destroys it: it falls like
// a candy and leaves the board when it stands on an exit square. At every new turn it plays its
// toggle.
#pragma once

#include "candy/CandySprite.h"

class DropCandySprite : public CandySprite {
public:
    bool isExplodable() const override;
    bool isMovable() const override;

    // At every new turn: "toggle" once, then "normal" looping.
    void updateShow();
};
