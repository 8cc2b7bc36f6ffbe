// BorderCell: the frame drawn around one enabled cell. It keeps the eight neighbour-missing
// flags it was last given and rebuilds its sprites from them on every setBorder: an edge piece
// on each side without a neighbour, a filler on the others, and at each corner the piece its
// two sides and its diagonal call for. Its own space is an 86 x 100 unit box centred on (0, 0);
// the board scales it to the cell.
#pragma once

#include "engine/core/Node.h"

class BorderCell : public sugar::Node {
public:
    // The frame's design box, in units; the board scales it by (cell size + 1) / this.
    static constexpr float kWidth = 86.0f;
    static constexpr float kHeight = 100.0f;

    static sugar::RefPtr<BorderCell> create();

    // Each flag 1 when there is no enabled neighbour on that side (0 otherwise; any other value
    // counts as 1). The last three are not read.
    void setBorder(int upLeft, int up, int upRight, int right, int downRight, int down, int downLeft, int left,
                   int unused1 = 0, int unused2 = 0, int unused3 = 0);
    // The stored flag for a neighbour given as column step (+1 right) and upward step (+1 up),
    // each -1, 0 or 1; 0 for (0, 0) and for steps outside that range.
    int getNeiborValue(int colStep, int upStep) const;

private:
    // flags_[upStep + 1][colStep + 1]
    int flags_[3][3] = {};
};
