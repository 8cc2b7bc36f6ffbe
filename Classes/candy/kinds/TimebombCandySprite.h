// TimebombCandySprite: a coloured candy with a turn counter (extra = turns left), shown on its
// label. It matches and moves like a candy of its colour and hits its neighbours when it goes in
// a match; when its counter runs out the attempt is lost.
#pragma once

#include "candy/CandySprite.h"

class TimebombCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;
    void updateImage() override;  // also writes the turns left on the label "lbl"

    // Still to come: the countdown every turn, the bang that loses the attempt, its sound when hit.
};
