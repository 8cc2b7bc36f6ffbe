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

    // Still to come: the colour and whole-board sweeps, and surviving lines, blasts and planes.

private:
    CandyColor _targetColor = CandyColor::NONE;
};
