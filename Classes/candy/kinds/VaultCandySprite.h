// VaultCandySprite: a 2 x 2 vault holding six gold bars. Every hit on any of its squares, also a
// match beside it, gives one bar (which flies to the gold target while the level needs one), and
// the vault goes with the last bar. Every square it covers holds one instance; the top-left one
// is the master and keeps the bars, the others pass their hits on to it.
#pragma once

#include "candy/BigCandySprite.h"

class VaultCandySprite : public BigCandySprite {
public:
    using CandySprite::destroy;

    static constexpr int kGoldBars = 6;

    bool initWithKind(const CandyKind& kind, Board* board) override;  // a full vault
    bool isExplodableByNeighbor(CandyColor color) const override;
    // A covered square's instance passes the hit on to the master.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // The master gives its next bar ("6" down to "1" in its picture); after the sixth the whole
    // vault goes.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    // When play starts the door opens ("open", then "normal" looping).
    void openDoor();

    int getGoldLeft() const { return _goldLeft; }

private:
    int _goldLeft = kGoldBars;
};
