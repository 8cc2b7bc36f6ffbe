// PadlockCandySprite: a coloured lock that holds the chains of the board. A match of its colour
// beside it, or a direct hit, opens it (even through the covers of its square); while it stands
// the floor under it is safe. Every padlock has its own lock id, which its chains remember:
// opening the padlock takes that id off the chain over its square and, link by link, off the
// chain joined to it.
#pragma once

#include "candy/CandySprite.h"

class PadlockCandySprite : public CandySprite {
public:
    // Takes a new lock id from the process-wide counter (the first id is 1).
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    void updateImage() override;
    // Gives its lock id to the chain cover on its square, if there is one.
    void linkWithChains() override;
    // Opens: the chain over its square lets go of this lock id, the padlock plays its "explode"
    // and goes when that animation ends.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    int getLockId() const { return _lockId; }

private:
    int _lockId = 0;
};
