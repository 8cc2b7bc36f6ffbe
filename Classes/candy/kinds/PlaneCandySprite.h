// PlaneCandySprite: the plane made from a 2 x 2 square. It matches and moves like a candy of its
// colour, but its death does not hit its neighbours through a match: it hits the four squares
// around it itself and flies off to a target. Its body shows the plane of its colour.
#pragma once

#include "candy/CandySprite.h"

class PlaneCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    void updateImage() override;

    // Still to come: the take-off, the flight to a target and the big plane when destroyed.
};
