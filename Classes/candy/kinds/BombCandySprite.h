// BombCandySprite: the bomb made from crossing lines. It matches and moves like a candy of its
// colour, shows that colour by the sweet inside its animation (the animation is the same for
// every colour), and when it goes in a match it also hits its four neighbours.
#pragma once

#include "candy/CandySprite.h"

class BombCandySprite : public CandySprite {
public:
    // A bomb always starts with extra 0: it pays its bonus coins when it goes in bonus time.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;
    void updateImage() override;

    // By function: 1 nothing (0 s); 8 the big blast (0.5 s); 10 and 11 the bomb lines (0.7 s);
    // otherwise the blast (0.5 s).
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
