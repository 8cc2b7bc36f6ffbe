// VaultCandySprite: a 2 x 2 vault holding six gold bars. Every hit on any of its squares, also a
// match beside it, gives one bar, and the vault goes with the last. Every square it covers holds
// one instance; the top-left one is the master and keeps the bars.
#pragma once

#include "candy/BigCandySprite.h"

class VaultCandySprite : public BigCandySprite {
public:
    static constexpr int kGoldBars = 6;

    bool initWithKind(const CandyKind& kind, Board* board) override;  // a full vault
    bool isExplodableByNeighbor(CandyColor color) const override;

    int getGoldLeft() const { return _goldLeft; }

    // Still to come: opening its door, a gold bar per hit, and taking hits from its other squares.

private:
    int _goldLeft = kGoldBars;
};
