// BigcupCandySprite: a 2 x 2 cup that falls as one block and cannot be destroyed; it is collected
// when it reaches an exit square, and only then goes: the master flies to the cup target, the
// other three instances go silently. Every square it covers holds one instance; the top-left one
// is the master.
#pragma once

#include "candy/BigCandySprite.h"

class BigcupCandySprite : public BigCandySprite {
public:
    using CandySprite::destroy;

    bool isExplodable() const override;
    bool isMovable() const override;
    // Only the exit collection of the master removes the cup; every other hit is used up.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
};
