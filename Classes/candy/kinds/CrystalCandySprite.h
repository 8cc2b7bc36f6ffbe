// CrystalCandySprite: a movable crystal (extra 0 closed, 2 just opened, 1 open). A first hit opens
// it and a second one, in the same or the next turn, breaks it; left alone it closes again.
#pragma once

#include "candy/CandySprite.h"
#include "engine/core/Ref.h"

class CrystalCandySprite : public CandySprite {
public:
    static constexpr int kClosed = 0;
    static constexpr int kOpen = 1;
    static constexpr int kJustOpened = 2;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    // A closed crystal opens ("show") and stays; an open one breaks into its ball and goes after
    // 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    // Before every new turn: a crystal opened in this turn stays open for one more, an open one
    // closes ("hide").
    void updateState();

private:
    sugar::RefPtr<sugar::Node> _ball;  // the broken crystal's picture, shown instead of the image
};
