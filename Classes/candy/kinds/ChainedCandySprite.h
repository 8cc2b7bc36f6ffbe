// ChainedCandySprite: a chain over a square's piece (extra 1), joined to the neighbouring chains
// of its group. Hits do nothing to it: it breaks only when every padlock holding it is open. It
// keeps the piece out of matches and in place, and shields the floor.
#pragma once

#include "candy/TopCandySprite.h"
#include "engine/core/Ref.h"
#include "pro/List.h"

class ChainedCandySprite : public TopCandySprite {
public:
    // A new chain with its list of padlock ids set up; null when its init fails.
    static sugar::RefPtr<ChainedCandySprite> create();
    bool init() override;

    // A chain starts joined to nothing and held by no padlock.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isBottomCoverable() const override;

    int getFellows() const { return _fellows; }
    const pro::List<int>& getLocks() const { return _locks; }

    // Still to come: joining neighbouring chains, locking its square, breaking with its padlocks.

private:
    int _fellows = 0;       // joined neighbours: 1 up, 2 left, 4 down, 8 right
    pro::List<int> _locks;  // ids of the padlocks that hold the chain
};
