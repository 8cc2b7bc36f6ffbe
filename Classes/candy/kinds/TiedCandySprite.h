// TiedCandySprite: ropes over a square's piece, one to three layers (extra). The piece can still be
// matched but neither moved nor swapped; matches beside it do not touch the ropes. Each hit takes
// one layer off and gives back one unit of the move and swap locks; the last layer goes and
// counts for the tied target at once.
#pragma once

#include "candy/TopCandySprite.h"

class TiedCandySprite : public TopCandySprite {
public:
    using CandySprite::destroy;

    // One layer off per hit (sound, rope particles, the move and swap locks one lower); the last
    // one removes the cover.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // The square's move and swap locks rise by the layers left, and fall by them again.
    void onAttach() override;
    void onDetach() override;
};
