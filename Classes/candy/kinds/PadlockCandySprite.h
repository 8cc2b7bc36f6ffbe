// PadlockCandySprite: a coloured lock that holds the chains of the board. A match of its colour
// beside it, or a direct hit, opens it (even through the covers of its square); while it stands
// the floor under it is safe. Every padlock has its own lock id, which its chains remember.
#pragma once

#include "candy/CandySprite.h"

class PadlockCandySprite : public CandySprite {
public:
    // Takes a new lock id from the process-wide counter (the first id is 1).
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    void updateImage() override;
    // Still to come: giving its lock id to the chain over its square, and opening it on a hit.
    void linkWithChains() override;

    int getLockId() const { return _lockId; }

private:
    int _lockId = 0;
};
