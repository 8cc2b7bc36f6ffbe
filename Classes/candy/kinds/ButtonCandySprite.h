// ButtonCandySprite: a fixed button with up to four lit parts (extra). Hits, also matches beside
// it, switch parts off, and the last one releases the whole group of buttons linked to it (equal
// group on neighbouring squares), 0.05 s per step, whatever parts the others still have. While it
// stands the floor under it is safe. Lines are drawn to the linked buttons on its left and above.
#pragma once

#include "candy/CandySprite.h"
#include "engine/core/Ref.h"

class ButtonCandySprite : public CandySprite {
public:
    // Linked neighbours, as bits of `linked`.
    static constexpr int kUp = 1;
    static constexpr int kLeft = 2;
    static constexpr int kDown = 4;
    static constexpr int kRight = 8;
    // Seconds between two buttons of a group being released.
    static constexpr float kReleaseStepSeconds = 0.05f;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor color) const override;
    bool isBottomCoverable() const override;
    void updateImage() override;
    // Finds the neighbouring buttons of its group and shows the lines to those left and above.
    void onEnterBoard(Board* board) override;
    // An ordinary hit switches one part off while more than one is lit; otherwise (the last part,
    // or a release passed on by a linked button) the button is released with its group.
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                            CandyColor color) override;
    // A removed button leaves no line behind.
    void onAfterDestroy() override;

    int getLinked() const { return _linked; }
    sugar::Node* getLineLeft() const { return _lineLeft.get(); }
    sugar::Node* getLineUp() const { return _lineUp.get(); }

private:
    bool isLinkedTo(const CandySprite* other) const;
    void breakLine(sugar::RefPtr<sugar::Node>& line, int parity);

    int _linked = 0;  // neighbouring buttons of the same group: 1 up, 2 left, 4 down, 8 right
    sugar::RefPtr<sugar::Node> _lineLeft;
    sugar::RefPtr<sugar::Node> _lineUp;
};
