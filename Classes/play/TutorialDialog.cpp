/*
 * Shows one tutorial step over the board: a dark screen with holes at the highlighted squares, an
 * outline around them, and a hand and text panel where the step asks for them. initWithInfo()
 * builds all of it, and `centres`, filled first, supplies the positions for the outline, the hand
 * and the panel's placement. Touches and keys then decide whether the step closes, ends the whole
 * tutorial or lets the touch reach the board. _curDlg points to the step on screen; entering sets
 * it, and closing, leaving or destruction clears it.
 */
#include "play/TutorialDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Button.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "engine/core/Touch.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "level/Level.h"
#include "play/DialogTools.h"
#include "play/MatchGameLayer.h"
#include "pro/ScaledLayer.h"
#include "pro/UITools.h"

// Not an owner: it must be cleared before the dialog it points to is gone, which forgetAsCurrent()
// does.
TutorialDialog* TutorialDialog::_curDlg = nullptr;

namespace {

constexpr float kOutlinePieceSize = 122.0f;  // design length of one outline piece
constexpr int kDarkAlpha = 180;

bool isBackKey(sugar::KeyCode key) {
    return key == sugar::KeyCode::Back || key == sugar::KeyCode::Escape || key == sugar::KeyCode::Backspace;
}

}  // namespace

// Bit k is set when the square at kOffsets[k] is highlighted too: bits 0 to 3 are the four sides,
// bits 4 to 7 the diagonals. For squares (2,2) and (2,3), the first has its neighbour at offset
// (0,1), bit 3, and returns 8; the second has it at (0,-1), bit 1, and returns 2. initWithInfo()
// reads the bits by number, so the order of the offsets can't change alone.
int TutorialDialog::getTutorialCellBorder(int index, const pro::List<pro::IntVec2>& squares) {
    if (index < 0 || index >= squares.count) return 0;
    static constexpr int kOffsets[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const pro::IntVec2 centre = squares[index];
    int bits = 0;
    for (int k = 0; k < 8; ++k) {
        const pro::IntVec2 neighbour(centre.x + kOffsets[k][0], centre.y + kOffsets[k][1]);
        for (int i = 0; i < squares.count; ++i) {
            if (squares[i] == neighbour) {
                bits |= 1 << k;
                break;
            }
        }
    }
    return bits;
}

sugar::RefPtr<TutorialDialog> TutorialDialog::create(const TutorialInfo* info, Board* board, MatchGameLayer* layer,
                                                     Level* level) {
    auto dialog = sugar::make<TutorialDialog>();
    if (!dialog->initWithInfo(info, board, layer, level)) return nullptr;
    return dialog;
}

TutorialDialog::~TutorialDialog() { forgetAsCurrent(); }

void TutorialDialog::forgetAsCurrent() {
    // Clears the pointer only if it is still this dialog's: another step may have become current
    // before this one goes.
    if (_curDlg == this) _curDlg = nullptr;
}

bool TutorialDialog::initWithInfo(const TutorialInfo* infoIn, Board* boardIn, MatchGameLayer* layer, Level* levelIn) {
    if (!infoIn || !layer || !initWithMask(false, sugar::Color4B::TRANSPARENT_BLACK)) return false;
    setName("TutorialDialog");  // what the scripted driver reports of the open dialogs
    info = *infoIn;
    board = boardIn;
    level = levelIn;
    // Needed before the loops below, which size the holes, touch areas and outline by it.
    cellWidth = layer->getCellSize().width;

    // The dark screen with holes over the highlighted squares.
    sugar::RefPtr<sugar::Node> stencil = sugar::Node::create();
    for (int i = 0; i < info.squares.count; ++i) {
        const sugar::Vec2 centre = layer->getCellWorldPos(board, info.squares[i]);
        // Pushed once for every square, in order, so an index into info.squares is also an index
        // into centres.
        centres.push_back(centre);
        // The factory gives the sprite its picture's size: a sprite of no size leaves no hole.
        auto hole = sugar::createSpriteWithFrameName("images/plist/UI/tutorial_mask.png");
        hole->setPosition(centre);
        // As wide as a square, whatever the picture's own size.
        const float holeWidth = hole->getContentSize().width;
        // A picture 120 wide over a cell 90 wide gets scale 0.75.
        if (holeWidth > 0.0f) hole->setScale(cellWidth / holeWidth);
        pro::ScaledLayer::adjustNodeScale(hole.get(), pro::SCALE_FIT);
        stencil->addChild(hole);
        if (info.kind == TutorialInfo::KIND_GUIDED)
            touchRects.emplace_back(centre.x - cellWidth * 0.5f, centre.y - cellWidth * 0.5f, cellWidth, cellWidth);
    }
    auto clip = sugar::ClippingNode::create(stencil);
    // Inverted, the dark layer is drawn everywhere except at the stencil's sprites; otherwise only
    // the highlighted squares would be dark.
    clip->setInverted(true);
    clip->setAlphaThreshold(0.95f);
    clip->addChild(sugar::LayerColor::create(sugar::Color4B(0, 0, 0, kDarkAlpha), sugar::Director::DESIGN_WIDTH,
                                             sugar::Director::DESIGN_HEIGHT));
    addChild(clip, -100);

    // The outline: one piece for every side that borders no other highlighted square.
    for (int i = 0; i < info.squares.count; ++i) {
        // The third argument tells how the piece ends: -1 where the next side is open too and the
        // outline turns outward, 0 where it runs straight on along the neighbour, 1 where a
        // diagonal square makes it turn inward. For squares (2,2) and (2,3), the first has only
        // bit 3: its side 0 gets a straight piece (0), sides 2 and 1 get -1, and side 3, shared
        // with the neighbour, gets none.
        const int b = getTutorialCellBorder(i, info.squares);
        auto bit = [b](int k) { return (b >> k) & 1; };
        if (!bit(0)) addTutorialLine(i, 0, bit(3) ? bit(7) : -1);
        if (!bit(3)) addTutorialLine(i, 90, bit(2) ? bit(6) : -1);
        if (!bit(2)) addTutorialLine(i, 180, bit(1) ? bit(5) : -1);
        if (!bit(1)) addTutorialLine(i, 270, bit(0) ? bit(4) : -1);
    }

    if (info.showsHand()) {
        if (auto hand = sugar::LayoutNode::create("dialog/TutorialHand.csb")) {
            // handSquare is used as an index without a test here, so a step that shows a hand must
            // name one of its own squares.
            hand->setPosition(centres[static_cast<std::size_t>(info.handSquare)]);
            hand->playAnimation(info.getHandAnimationName(), true);
            addChild(hand);
        }
        handShown = true;
    }

    sugar::Node* panel = dialog_tools::loadLayout(this, "dialog/TutorialDlg.csb");
    if (panel) {
        sugar::Node* bg = sugar::findChildByNameRecursive(panel, "label_bg");
        if (!info.hasText()) {
            if (bg) bg->setVisible(false);
        } else if (bg) {
            // Text position 1 keeps the panel where the layout has it, any other value starts it
            // at the bottom anchor. This must come before placePanel(), which measures the panel
            // where it stands.
            if (info.textPosition != 1) {
                if (sugar::Node* anchor = sugar::findChildByNameRecursive(panel, "anchor_bottom"))
                    bg->setPosition(anchor->getPosition());
            }
            placePanel(bg, layer);
        }
        UITools::addSpine(sugar::findChildByNameRecursive(panel, "Node_1"), "idle", true, "");
        label = info.hasText() ? sugar::findChildByNameRecursive(panel, "label") : nullptr;
        continueShown = info.kind == TutorialInfo::KIND_MESSAGE;
        dialog_tools::setVisible(panel, "img_continue", continueShown);
        dialog_tools::bindButton(panel, "btn_skip", [this] { skip(); });
    } else {
        continueShown = info.kind == TutorialInfo::KIND_MESSAGE;
    }
    // Fills in the text, so it has to come after the label has been found.
    onLanguageChanged();
    return true;
}

// Measures the panel, the bars, the board and the highlighted squares as vertical spans in world
// space, lets placeTutorialPanel() choose a span and scale, and carries the result back into the
// panel's parent. When something needed for this is absent, the panel stays where the layout put
// it.
void TutorialDialog::placePanel(sugar::Node* bg, MatchGameLayer* layer) {
    if (!bg || !bg->getParent() || !board) return;
    const sugar::Rect panelBox = worldBox(bg);
    if (panelBox.size.height <= 0.0f) return;
    // The free band between the bars: the panel never covers the level and moves box above nor
    // the boosters below.
    sugar::Node* root = layer;
    while (root->getParent()) root = root->getParent();
    // The whole visible height is the band until a bar is found to narrow it.
    float bandTop = sugar::Director::getInstance()->getVisibleSize().height;
    float bandBottom = 0.0f;
    if (sugar::Node* topBar = sugar::findChildByNameRecursive(root, "top_bar")) {
        if (sugar::Node* barBg = sugar::findChildByNameRecursive(topBar, "bar_bg")) bandTop = worldBox(barBg).getMinY();
    }
    if (sugar::Node* bottomBar = sugar::findChildByNameRecursive(root, "bottom_bar")) {
        if (sugar::Node* button = sugar::findChildByNameRecursive(bottomBar, "btn"))
            bandBottom = worldBox(button).getMaxY();
    }
    const TutorialPanelPlace place = placeTutorialPanel(
        TutorialPanelSpan{panelBox.getMinY(), panelBox.getMaxY()}, info.textPosition == 1,
        TutorialPanelSpan{bandBottom, bandTop}, boardSpan(layer), squaresSpan(layer));
    const TutorialPanelSpan& span = place.span;
    bg->setScale(bg->getScaleX() * place.scale, bg->getScaleY() * place.scale);
    // A node's position is that of its anchor point: in a span from 200 to 300 with anchor 0.5,
    // the anchor goes to 250. Only the y of the converted point is used, so the panel keeps its
    // horizontal place.
    const float anchorY = span.bottom + span.height() * bg->getAnchorPoint().y;
    const sugar::Vec2 local = bg->getParent()->convertToNodeSpace(sugar::Vec2(panelBox.getMidX(), anchorY));
    bg->setPositionY(local.y);
}

TutorialPanelSpan TutorialDialog::boardSpan(MatchGameLayer* layer) const {
    // Rows over the whole grid: the board's enabled squares set its top and bottom edges.
    TutorialPanelSpan span{0.0f, 0.0f};
    // Marks whether a first square has set the span. Without it the starting zeros would take part
    // in the minimum and pull the bottom edge down to 0. A board with no enabled square gives 0 to
    // 0.
    bool any = false;
    const float halfRow = rowHeight(layer) * 0.5f;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const Cell* cell = board->getCell(row, col);
            if (!cell || !cell->enabled) continue;
            const float y = layer->getCellWorldPos(board, pro::IntVec2(row, col)).y;
            span = any ? TutorialPanelSpan{std::min(span.bottom, y - halfRow), std::max(span.top, y + halfRow)}
                       : TutorialPanelSpan{y - halfRow, y + halfRow};
            any = true;
        }
    }
    return span;
}

// The same measure as boardSpan() over the highlighted squares alone: centres at y 500 and 420
// with rows 80 high give 380 to 540. Without squares it is 0 to 0.
TutorialPanelSpan TutorialDialog::squaresSpan(MatchGameLayer* layer) const {
    TutorialPanelSpan span{0.0f, 0.0f};
    const float halfRow = rowHeight(layer) * 0.5f;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const float y = centres[i].y;
        span = i > 0 ? TutorialPanelSpan{std::min(span.bottom, y - halfRow), std::max(span.top, y + halfRow)}
                     : TutorialPanelSpan{y - halfRow, y + halfRow};
    }
    return span;
}

float TutorialDialog::rowHeight(MatchGameLayer* layer) const {
    // On a stretched screen a row is not a cell width high: measured between two rows.
    const float step =
        std::fabs(layer->getCellWorldPos(board, pro::IntVec2(1, 0)).y - layer->getCellWorldPos(board, pro::IntVec2(0, 0)).y);
    // If both rows come out at the same height there is nothing to measure, and the cell width
    // stands in.
    return step > 0.0f ? step : cellWidth;
}

// Takes the extremes of all four corners, because under a rotated or mirrored parent the node's
// own lower left corner need not be the lowest or leftmost in the world.
sugar::Rect TutorialDialog::worldBox(const sugar::Node* node) {
    const sugar::Size size = node->getContentSize();
    const sugar::Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                                    node->convertToWorldSpace({size.width, size.height}),
                                    node->convertToWorldSpace({0, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const sugar::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return sugar::Rect(minX, minY, maxX - minX, maxY - minY);
}

void TutorialDialog::addTutorialLine(int square, int angle, int corner) {
    if (square < 0 || square >= static_cast<int>(centres.size())) return;
    // Recorded before the layout loads, so the list holds the piece even when its picture can't be
    // shown.
    outline.push_back(OutlinePiece{square, angle, corner});
    const bool vertical = angle == 90 || angle == 270;
    auto line = sugar::LayoutNode::create(vertical ? "dialog/tutorial_line_v.csb" : "dialog/tutorial_line.csb");
    if (!line) return;
    line->setPosition(centres[static_cast<std::size_t>(square)]);
    // Two layouts serve four sides: 0 and 180 use the horizontal one, 90 and 270 the vertical one,
    // and the second of each pair is the first turned by half.
    line->setRotation(angle >= 180 ? 180.0f : 0.0f);
    // The piece is drawn for a 122 unit square, so a cell 61 wide scales it by 0.5.
    line->setScale(cellWidth / kOutlinePieceSize);
    if (sugar::Node* pieces = sugar::findChildByNameRecursive(line.get(), "root")) {
        dialog_tools::setVisible(pieces, "straight", corner == 0);
        dialog_tools::setVisible(pieces, "up", corner == 1);
        dialog_tools::setVisible(pieces, "down", corner == -1);
    }
    line->playWholeTimeline(true);
    addChild(line);
}

void TutorialDialog::skip() {
    // The level's steps end here: no further step shows in this attempt.
    if (level) level->tutorials.count = 0;
    close();
}

void TutorialDialog::onEnter() {
    pro::Popup::onEnter();
    // Known from the moment it is on screen, so a move made at once can still close it.
    _curDlg = this;
}

void TutorialDialog::onShow() {
    pro::Popup::onShow();
    _curDlg = this;
}

void TutorialDialog::onClose() {
    // Cleared before the base class handles the close, so code run from there no longer finds this
    // dialog as the current one.
    forgetAsCurrent();
    pro::Popup::onClose();
}

void TutorialDialog::onExit() {
    // Leaving the scene without a close (the scene was replaced) must not leave the pointer behind.
    forgetAsCurrent();
    pro::Popup::onExit();
}

// A back key skips the tutorial in any kind of step, and a message step takes every key that way.
// The event is stopped even when the key does nothing here, so it goes no further while the step
// is open.
void TutorialDialog::onKeyReleased(sugar::KeyCode key, sugar::Event* event) {
    if (!isClosing() && (isBackKey(key) || info.kind == TutorialInfo::KIND_MESSAGE)) skip();
    if (event) event->stopPropagation();
}

// Returning false declines the touch, true claims it. In a guided step only the highlighted
// squares let it through, and a touch elsewhere is claimed without closing anything. In the other
// kinds a touch closes this step but, unlike skip(), leaves the level's remaining steps in place.
bool TutorialDialog::onTouchBegan(sugar::Touch* touch, sugar::Event*) {
    if (!touch) return true;
    if (info.kind == TutorialInfo::KIND_GUIDED) {
        const sugar::Vec2 point = touch->getLocation();
        for (const sugar::Rect& rect : touchRects) {
            if (rect.containsPoint(point)) return false;  // on to the board below
        }
        return true;
    }
    close();
    return true;
}

// Without a label the cast gives null and nothing happens, which covers steps that have no text or
// no panel.
void TutorialDialog::onLanguageChanged() {
    // The step's own text, as written in the level file.
    if (auto* text = dynamic_cast<sugar::Label*>(label)) text->setString(info.text);
}
