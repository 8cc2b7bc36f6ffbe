// FireplaceCandySprite: a fixed fireplace that a hit or a match beside it puts out: it burns up
// ("fire", the flame shown instead of its picture) and goes after 0.1 s. At every new turn it
// plays its toggle.
#pragma once

#include "candy/CandySprite.h"
#include "engine/core/Ref.h"

class FireplaceCandySprite : public CandySprite {
public:
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    // At every new turn: "toggle" once, then "normal" looping.
    void updateShow();

private:
    sugar::RefPtr<sugar::Node> _flame;  // child "icon": the flame shown when it is hit
};
