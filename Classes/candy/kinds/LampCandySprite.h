// LampCandySprite: a fixed lamp. Hits and matches beside it light it up instead of removing it;
// when every lamp of the board is lit the board collects them together (an exit hit, the only
// one that removes a lamp). A rainbow sweep that lights a lamp remembers it, so the explosions
// of the same sweep beside the lamp do not light it again.
#pragma once

#include "candy/CandySprite.h"

class LampCandySprite : public CandySprite {
public:
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    bool isLit() const { return getExtra() != 0; }
    int getLastSweepUid() const { return _lastSweepUid; }

private:
    int _lastSweepUid = -1;  // uid of the last rainbow sweep that lit it
};
