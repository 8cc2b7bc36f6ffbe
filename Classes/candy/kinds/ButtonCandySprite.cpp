/*
 * Drives a button through its life on the board: entering finds same-group neighbours and draws
 * lines to them, ordinary hits lower extra by one, and the last hit or a REASON_BUTTON release
 * sends destroyDelay to the linked neighbours. They run the same function a step later, so the
 * release walks through the group. The release asks the board again for neighbours rather than
 * reading _linked, which is set on entry. The lit parts follow extra only through updateImage, so
 * a change of extra needs that call after it.
 */
#include "candy/kinds/ButtonCandySprite.h"

#include <string>

#include "board/Board.h"
#include "candy/CandyAssets.h"
#include "candy/kinds/ImageParts.h"
#include "candy/rules/LinkNodes.h"
#include "candy/rules/PieceEffects.h"
#include "engine/core/Node.h"
#include "pro/SoundEffects.h"

namespace {

constexpr int kReleaseScore = 600;
constexpr float kHitEffectScale = 0.8333333f;
constexpr float kHitEffectSeconds = 1.0f;
const char* const kLineFile = "effect/button_line.csb";
constexpr int kLineZ = -1;

struct Side {
    int bit;
    int dRow;
    int dCol;
};
constexpr Side kSides[4] = {{ButtonCandySprite::kUp, -1, 0},
                            {ButtonCandySprite::kLeft, 0, -1},
                            {ButtonCandySprite::kDown, 1, 0},
                            {ButtonCandySprite::kRight, 0, 1}};

}  // namespace

bool ButtonCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // Links and lines of an earlier kind are cleared first, so the piece is joined to nothing
    // until it enters the board.
    _linked = 0;
    piece_rules::dropLink(_lineLeft);
    piece_rules::dropLink(_lineUp);
    return CandySprite::initWithKind(kind, board);
}

bool ButtonCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool ButtonCandySprite::isBottomCoverable() const { return true; }

void ButtonCandySprite::updateImage() {
    CandySprite::updateImage();
    // Part i is lit while the button still has at least i lit parts.
    for (int part = 1; part <= 4; ++part) {
        const std::string name = formatWithNumber("part%d", part);
        if (sugar::Node* node = findImagePart(getImage(), {name.c_str()})) {
            node->setVisible(getExtra() >= part);
        }
    }
}

bool ButtonCandySprite::isLinkedTo(const CandySprite* other) const {
    // Null is answered with false, so callers can pass a board lookup straight in.
    return other && other != this && other->getType() == CandyType::BUTTON && other->getGroup() == getGroup();
}

void ButtonCandySprite::onEnterBoard(Board* board) {
    CandySprite::onEnterBoard(board);
    _linked = 0;
    if (!_board) return;
    for (const Side& side : kSides) {
        // Buttons on the left and below give 2 | 4 = 6; only the left line is then shown here, as
        // the line to the lower button is left for that button to draw.
        if (isLinkedTo(_board->getCandy(_row + side.dRow, _col + side.dCol))) _linked |= side.bit;
    }
    const float row = static_cast<float>(_row);
    const float col = static_cast<float>(_col);
    piece_rules::setLinkShown(*this, _lineLeft, {kLineFile, row, col - 0.5f, 0.0f, 1.0f, kLineZ},
                              (_linked & kLeft) != 0);
    piece_rules::setLinkShown(*this, _lineUp, {kLineFile, row - 0.5f, col, 90.0f, 1.0f, kLineZ},
                              (_linked & kUp) != 0);
}

// A released button's lines break: "explode1" on an even row or column, "explode2" on an odd one.
void ButtonCandySprite::breakLine(sugar::RefPtr<sugar::Node>& line, int parity) {
    if (!line || !line->isVisible()) return;
    // The member gives up the line before it plays, so onAfterDestroy finds nothing to drop and
    // the animation can run to its end.
    sugar::RefPtr<sugar::Node> node = line;
    line = nullptr;
    sugar::Node* raw = node.get();
    const char* animation = parity % 2 == 0 ? "explode1" : "explode2";
    if (!candy_assets::playAnimation(raw, animation, false, [raw] { raw->removeFromParent(true); }))
        raw->removeFromParent(true);
}

float ButtonCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_ROPE);
    piece_rules::showEffectAtPiece(
        *this, _kind.extra > 1 ? "effect/explode_button_2.csb" : "effect/explode_button_1.csb", kHitEffectScale,
        kHitEffectSeconds);
    // With extra 3 an ordinary hit plays "off3", leaves 2 and returns -1, which keeps the piece.
    // The animation name needs the old value, so the decrement comes after it.
    if (reason != REASON_BUTTON && _kind.extra > 1) {
        playAnim(formatWithNumber("off%d", _kind.extra), false, nullptr);
        --_kind.extra;
        updateImage();
        return -1.0f;
    }

    // Released: the lines go, and the release passes on to the linked buttons one step later.
    breakLine(_lineLeft, _row);
    breakLine(_lineUp, _col);
    if (_board) {
        for (const Side& side : kSides) {
            CandySprite* next = _board->getCandy(_row + side.dRow, _col + side.dCol);
            if (isLinkedTo(next) && !next->isDestroyed())
                next->destroyDelay(kReleaseStepSeconds, uid, REASON_BUTTON, kReleaseScore, onTile, CandyColor::NONE);
        }
    }
    playAnim("explode", false, nullptr);
    return piece_rules::animationLength(*this, "explode");
}

void ButtonCandySprite::onAfterDestroy() {
    piece_rules::dropLink(_lineLeft);
    piece_rules::dropLink(_lineUp);
}
