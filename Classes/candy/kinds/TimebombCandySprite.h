// TimebombCandySprite: a coloured candy with a turn counter (extra = turns left), shown on its
// label. It matches and moves like a candy of its colour and hits its neighbours when it goes in
// a match; when its counter runs out the attempt is lost.
#pragma once

#include "candy/CandySprite.h"

class TimebombCandySprite : public CandySprite {
public:
    bool isMatchable() const override;
    bool isMovable() const override;
    bool isEffectiveToNeighbors() const override;
    void updateImage() override;  // also writes the turns left on the label "lbl"

    // Once per turn (the board's before-new-turn step): one turn less while any are left, shown
    // on the label; true while turns remain. The last turn sets the bomb off (updateText).
    bool updateTime();
    // Ticks and shows the turns left. At 0 the bang plays, holding the board busy, and when it
    // has played the attempt is lost (the level's failed flag), whatever the board is doing.
    void updateText();
    // Goes like a plain coloured candy, with its own tick first.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile, CandyColor color) override;
};
