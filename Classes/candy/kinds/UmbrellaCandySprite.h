// UmbrellaCandySprite: a 2 x 2 umbrella with five panels, one for each of the colours 1-5. A
// match of such a colour beside it shows that colour's panel, and with all five shown it opens:
// it goes (flying to the umbrella target) and every standing piece of the board is hit, later the
// farther it lies. Every square it covers holds one instance; the top-left one is the master and
// keeps the panels, which start hidden; the others pass their hits on to it.
#pragma once

#include "candy/BigCandySprite.h"

class UmbrellaCandySprite : public BigCandySprite {
public:
    using CandySprite::destroy;

    static constexpr int kPanels = 5;
    // The board is hit this long after the umbrella opens, plus 0.05 s per cell of distance.
    static constexpr float kClearDelaySeconds = 2.625f;
    static constexpr float kClearStepSeconds = 0.05f;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    // A covered square's instance passes the hit on to the master.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // A neighbouring colour 1-5 whose panel is hidden shows it ("shake"); any other hit only
    // plays "hit". The umbrella always stays: the fifth panel opens it after its shake.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;

    int getPanelsLeft() const { return _panelsLeft; }
    // The panel of colour 1-5 is shown.
    bool isPanelShown(CandyColor color) const;
    // The panel of colour 1-5 in the master's picture, or null (other colours, a covered square,
    // or a picture without that part).
    sugar::Node* getPanel(CandyColor color) const;

private:
    void open(int uid, bool onTile);

    int _panelsLeft = kPanels;
    bool _panelShown[kPanels] = {};
    sugar::Node* _panels[kPanels] = {};  // children of the picture, not owned
};
