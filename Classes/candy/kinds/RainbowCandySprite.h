// RainbowCandySprite: the colourless piece made from five in a line. It matches and moves, and
// swapped with another piece it takes every piece of that piece's colour (its target colour,
// set by the board from the swap partner just before it goes).
#pragma once

#include "candy/CandySprite.h"

class RainbowCandySprite : public CandySprite {
public:
    // The target colour starts as NONE: a rainbow that goes without a partner picks one itself.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;

    CandyColor getTargetColor() const { return _targetColor; }
    void setTargetColor(CandyColor color) { _targetColor = color; }

    // Only a match (its swap) or a booster sets a rainbow off; lines, blasts, planes, neighbours
    // and other rainbows leave it standing (-1). By function: 1 nothing (0 s); 6 the whole board
    // (2.6 s); otherwise the colour sweep of its target colour, converting the targets as the
    // function says (1.6666666 s).
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;

private:
    CandyColor _targetColor = CandyColor::NONE;
};
