// TutorialDialog: one tutorial step over the board. The screen darkens except over the step's
// squares, the squares are outlined, a hand may show the move and a panel explains it. A guided
// step lets touches reach the board only on its squares; a message step closes on a tap. Back
// (or any key in a message step) and the skip button drop the rest of the level's tutorial.
// The one open overlay is TutorialDialog::_curDlg, cleared whenever that overlay goes away.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "level/TutorialInfo.h"
#include "play/TutorialDialogPlacement.h"
#include "pro/Popup.h"

class Board;
class Level;
class MatchGameLayer;

class TutorialDialog : public pro::Popup {
public:
    // One piece of the outline: the square (index into the step's squares), the side (0 top,
    // 90 right, 180 bottom, 270 left) and the corner (0 straight on, 1 turning up, -1 ending).
    struct OutlinePiece {
        int square = 0;
        int angle = 0;
        int corner = -1;
        bool operator==(const OutlinePiece&) const = default;
    };

    static TutorialDialog* _curDlg;

    // Bit k set when neighbour k of square `index` is highlighted too: 0 up, 1 left, 2 down,
    // 3 right, 4 up-left, 5 down-left, 6 down-right, 7 up-right.
    static int getTutorialCellBorder(int index, const pro::List<pro::IntVec2>& squares);

    static sugar::RefPtr<TutorialDialog> create(const TutorialInfo* info, Board* board, MatchGameLayer* layer,
                                                Level* level);
    ~TutorialDialog() override;
    bool initWithInfo(const TutorialInfo* info, Board* board, MatchGameLayer* layer, Level* level);
    void addTutorialLine(int square, int angle, int corner);
    // Drops every remaining step of the level's tutorial and closes.
    void skip();

    void onBeforeShow() override {}
    sugar::RefPtr<sugar::FiniteTimeAction> getDefaultShowAction() override { return nullptr; }
    sugar::RefPtr<sugar::FiniteTimeAction> getDefaultCloseAction() override { return nullptr; }
    void onEnter() override;
    void onShow() override;
    void onClose() override;
    void onExit() override;
    void onKeyReleased(sugar::KeyCode key, sugar::Event* event) override;
    bool onTouchBegan(sugar::Touch* touch, sugar::Event* event) override;
    void onLanguageChanged();

    const std::vector<OutlinePiece>& getOutline() const { return outline; }
    const std::vector<sugar::Rect>& getTouchRects() const { return touchRects; }
    bool isShowingHand() const { return handShown; }
    bool isShowingContinue() const { return continueShown; }

private:
    void forgetAsCurrent();
    // Moves the text panel `bg` to its place on this screen (see placeTutorialPanel).
    void placePanel(sugar::Node* bg, MatchGameLayer* layer);
    TutorialPanelSpan boardSpan(MatchGameLayer* layer) const;
    TutorialPanelSpan squaresSpan(MatchGameLayer* layer) const;
    float rowHeight(MatchGameLayer* layer) const;
    static sugar::Rect worldBox(const sugar::Node* node);

    TutorialInfo info;  // a copy: a skip empties the level's steps
    Board* board = nullptr;
    Level* level = nullptr;
    float cellWidth = 75.0f;  // design units
    std::vector<sugar::Rect> touchRects;  // world coordinates
    std::vector<OutlinePiece> outline;
    std::vector<sugar::Vec2> centres;     // world centres of the squares
    sugar::Node* label = nullptr;
    bool handShown = false;
    bool continueShown = false;
};
