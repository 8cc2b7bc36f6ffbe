// MirrorCandySprite: a movable mirror. An explosion of any colour beside it breaks it, and it
// leaves a candy of that colour on its square; a direct hit leaves nothing.
#pragma once

#include "candy/CandySprite.h"

class MirrorCandySprite : public CandySprite {
public:
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMovable() const override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    // Remembers the colour of the neighbour that broke it; goes after 0.1 s.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
    // With a remembered colour, a plain candy of it takes the empty square (settling for 0.3 s).
    void onAfterDestroy() override;

    CandyColor getMirrorColor() const { return _mirrorColor; }

private:
    CandyColor _mirrorColor = CandyColor::NONE;
};
