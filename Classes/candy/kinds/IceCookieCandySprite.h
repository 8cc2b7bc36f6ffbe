// IceCookieCandySprite: a floor layer of one to three ice-cookie layers (extra) under a square's
// piece, often lying over a buried ground piece; every hit on the floor takes one layer off.
// When the last layer goes it tells the ground under it, which surfaces once no cookie is left
// on it. Ice cookies are no target of their own.
#pragma once

#include "candy/BottomCandySprite.h"

class GroundCandySprite;

class IceCookieCandySprite : public BottomCandySprite {
public:
    using CandySprite::destroy;

    // A fresh cookie lies on no ground.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    // One layer off per floor hit (with its sound); the last one tells the ground and removes
    // the cookie.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;

    // The ground under it (not owned), set by the ground when it enters the board; or null.
    GroundCandySprite* getGround() const { return _ground; }
    void setGround(GroundCandySprite* ground) { _ground = ground; }

private:
    GroundCandySprite* _ground = nullptr;
};
