// ButtonCandySprite: a fixed button with up to four lit parts (extra). Hits, also matches beside
// it, switch parts off, and the last one releases the whole group of buttons linked to it (equal
// group on neighbouring squares). While it stands the floor under it is safe.
#pragma once

#include "candy/CandySprite.h"

class ButtonCandySprite : public CandySprite {
public:
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    void updateImage() override;

    // Still to come: losing parts per hit, releasing its group, and the lines to linked buttons.
};
