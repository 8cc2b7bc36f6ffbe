// ChainedCandySprite: a chain over a square's piece (extra 1), joined to the neighbouring chains
// of its group. Hits do nothing to it: it breaks only when every padlock holding it is open. It
// keeps the piece out of matches and in place, and shields the floor. A padlock's id spreads
// over the chain joined to its square (up to the squares of other padlocks); opening the padlock
// takes its id off link by link, 0.05 s per step, and a chain with no id left breaks.
#pragma once

#include "candy/TopCandySprite.h"
#include "engine/core/Ref.h"
#include "pro/List.h"

class ChainedCandySprite : public TopCandySprite {
public:
    using CandySprite::destroy;

    // Joined neighbours, as bits of `fellows`.
    static constexpr int kUp = 1;
    static constexpr int kLeft = 2;
    static constexpr int kDown = 4;
    static constexpr int kRight = 8;
    // Seconds between two links of a chain breaking.
    static constexpr float kLinkStepSeconds = 0.05f;

    // A new chain with its list of padlock ids set up; null when its init fails.
    static sugar::RefPtr<ChainedCandySprite> create();
    bool init() override;

    // A chain starts joined to nothing and held by no padlock.
    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isBottomCoverable() const override;
    // A chain ignores every hit: only its padlocks break it.
    void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) override;
    // Finds its joined neighbours, shows the horizontal ("x") or vertical ("y") chain and the
    // links towards the joined chains on its left and above.
    void onEnterBoard(Board* board) override;
    // The square's explode, move and swap locks rise by extra, and fall by it again.
    void onAttach() override;
    void onDetach() override;
    // A removed chain leaves no link behind and no delayed step counted as in flight.
    void onAfterDestroy() override;

    // Holds the chain for padlock `id`, and every joined chain up to the squares of padlocks.
    void registerLock(int id);
    // destroyChain(id) after `delaySeconds`; the layer counts the step as in flight meanwhile.
    void destroyChain(float delaySeconds, int id);
    // Padlock `id` is open: the id leaves this chain and, one step later, its joined neighbours;
    // with no id left the chain breaks and frees its square.
    void destroyChain(int id);

    int getFellows() const { return _fellows; }
    const pro::List<int>& getLocks() const { return _locks; }
    // The link pictures towards the joined chain on the left and the one above (null if never made).
    sugar::Node* getLinkLeft() const { return _linkLeft.get(); }
    sugar::Node* getLinkUp() const { return _linkUp.get(); }

private:
    // The chain on the neighbouring square it is joined to: that square's topmost cover is a
    // chain of the same group that is neither dying nor destroyed; null otherwise.
    ChainedCandySprite* joinedNeighbor(int dRow, int dCol) const;
    int findFellows() const;
    void showShape();
    void showLinks();
    void breakLinkOnSide(sugar::RefPtr<sugar::Node>& link, bool keep);
    void breakChain();

    int _fellows = 0;       // joined neighbours: 1 up, 2 left, 4 down, 8 right
    pro::List<int> _locks;  // ids of the padlocks that hold the chain
    sugar::RefPtr<sugar::Node> _linkLeft;
    sugar::RefPtr<sugar::Node> _linkUp;
    int _pendingSteps = 0;  // delayed destroyChain steps still to come, counted in inFlightCount
};
