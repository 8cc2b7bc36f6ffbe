// BigcupCandySprite: a 2 x 2 cup that falls as one block and cannot be destroyed; it is collected
// when it reaches an exit square. Every square it covers holds one instance; the top-left one is
// the master.
#pragma once

#include "candy/BigCandySprite.h"

class BigcupCandySprite : public BigCandySprite {
public:
    bool isExplodable() const override;
    bool isMovable() const override;

    // Still to come: going, as a whole, only when collected at an exit.
};
