// UmbrellaCandySprite: a 2 x 2 umbrella with five panels, one for each of the colours 1-5. A
// match of such a colour beside it shows that colour's panel, and with all five shown it opens and
// clears the board. Every square it covers holds one instance; the top-left one is the master and
// keeps the panels, which start hidden.
#pragma once

#include "candy/BigCandySprite.h"

class UmbrellaCandySprite : public BigCandySprite {
public:
    static constexpr int kPanels = 5;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;

    int getPanelsLeft() const { return _panelsLeft; }
    // The panel of colour 1-5 in the master's picture, or null (other colours, a covered square,
    // or a picture without that part).
    sugar::Node* getPanel(CandyColor color) const;

    // Still to come: a panel per neighbouring colour, and opening to clear the board.

private:
    int _panelsLeft = kPanels;
    sugar::Node* _panels[kPanels] = {};  // children of the picture, not owned
};
