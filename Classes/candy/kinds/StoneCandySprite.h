// StoneCandySprite: a stone that blocks its square for the whole level: it cannot be destroyed,
// moved or carried by a conveyor, it shields the floor, and its square cannot be made a floor
// target.
#pragma once

#include "candy/CandySprite.h"

class StoneCandySprite : public CandySprite {
public:
    bool isExplodable() const override;
    bool isConveyable() const override;
    bool isBottomCoverable() const override;
    bool isBottomImpossible() const override;
};
