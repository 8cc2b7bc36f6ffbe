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

    // By function: 1 nothing (0 s); 7 the big plane (0.5 s); otherwise the plane takes off
    // (0.8 s) and its flying plane carries the function to its target (2 a row, 3 a column, 4 a
    // blast there).
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
