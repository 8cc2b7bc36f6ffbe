/*
 * Collects colour matches beside the umbrella and clears the board once all five panels are shown.
 * Hits on covered squares are redirected to the master, whose destroyByFunction shows panels and
 * counts them down. The last panel marks the piece dying, raises the board's busy count and plays
 * a shake, whose end calls open. That removes the umbrella, schedules delayed hits on the standing
 * pieces and later lowers the busy count, so the raise and the release must stay paired.
 */
#include "candy/kinds/UmbrellaCandySprite.h"

#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/kinds/ImageParts.h"
#include "candy/rules/BigPieceParts.h"
#include "candy/rules/PieceEffects.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "pro/List.h"
#include "pro/SoundEffects.h"

namespace {

constexpr int kClearScore = 600;
const char* const kOpenEffect = "effect/explode_umbrella.csb";
// The board darkens while the umbrella clears it.
constexpr float kShadeSeconds = 3.0f;
constexpr unsigned char kShadeOpacity = 100;
constexpr float kScreenWidth = 720.0f;
constexpr float kScreenHeight = 1280.0f;

}  // namespace

bool UmbrellaCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // The panel state is reset before the base init, because a failed init and a covered square
    // both return early and would otherwise keep old values.
    _panelsLeft = kPanels;
    for (bool& shown : _panelShown) shown = false;
    for (sugar::Node*& panel : _panels) panel = nullptr;
    if (!BigCandySprite::initWithKind(kind, board)) return false;
    if (getExtra() != 0) return true;  // a covered square shows nothing of its own
    // Panel of colour c is the part "piece_<c - 1>" of "empty".
    for (int i = 0; i < kPanels; ++i) {
        const std::string name = formatWithNumber("piece_%d", i);
        _panels[i] = findImagePart(getImage(), {"empty", name.c_str()});
        if (_panels[i]) _panels[i]->setVisible(false);
    }
    return true;
}

bool UmbrellaCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool UmbrellaCandySprite::isPanelShown(CandyColor color) const {
    const int c = toInt(color);
    // The range test comes first and guards the array index: colour 5 reads entry 4, colour 6
    // gives false without reading.
    return c >= 1 && c <= kPanels && _panelShown[c - 1];
}

sugar::Node* UmbrellaCandySprite::getPanel(CandyColor color) const {
    const int c = toInt(color);
    return (c >= 1 && c <= kPanels) ? _panels[c - 1] : nullptr;
}

void UmbrellaCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    // Only the master goes on to the base destroy; a covered square's hit ends here.
    if (piece_rules::passHitToMaster(*this, uid, reason, score, onTile, color)) return;
    BigCandySprite::destroy(uid, reason, score, onTile, color);
}

float UmbrellaCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor color) {
    const int c = toInt(color);
    // The range tests must stand before the _panelShown lookup, which they keep in bounds. A
    // colour whose panel is already shown counts as a plain hit, so each colour lowers the count
    // once.
    if (!isMaster() || reason != REASON_NEIGHBOR || c < 1 || c > kPanels || _panelShown[c - 1]) {
        playAnim("hit", false, nullptr);
        return -1.0f;
    }
    pro::playEffect(pro::SOUND_BREAK_REVERSE);
    _panelShown[c - 1] = true;
    // The picture may lack this panel; progress depends on _panelShown and _panelsLeft, so the
    // umbrella still opens.
    if (_panels[c - 1]) _panels[c - 1]->setVisible(true);
    // Starting from 5, the first four colours leave 4, 3, 2 and 1 and stop here; the fifth leaves
    // 0 and goes on to the opening.
    if (--_panelsLeft > 0) {
        playAnim("shake", false, nullptr);
        return -1.0f;
    }
    // The last panel: no hit counts any more, and the board waits for the umbrella to open.
    _destroyed = true;
    noteBoardChange();
    setState(STATE_DYING);
    // Held from here until open releases it, after the shake and the clear delay.
    if (_board) ++_board->_busyCount;
    playAnim("shake", false, [this, uid, onTile] { open(uid, onTile); });
    // Still -1 for the last panel, because open removes the umbrella itself once the shake has
    // played.
    return -1.0f;
}

void UmbrellaCandySprite::open(int uid, bool onTile) {
    // Kept in a local, since the code after the umbrella's removal and the delayed callback both
    // need the board without going through this piece.
    Board* board = _board;
    BoardHost* host = board ? board->_layer : nullptr;
    if (!board) return;
    pro::playEffect(pro::SOUND_BREAK_STAR);
    if (host) {
        if (sugar::Node* top = host->getTopNode()) {
            sugar::RefPtr<sugar::LayerColor> shade =
                sugar::LayerColor::create(sugar::Color4B(0, 0, 0, kShadeOpacity), kScreenWidth, kScreenHeight);
            // The shade's corner is the world origin converted to the top node's space, so it
            // starts at the screen corner even when that node is offset.
            shade->setPosition(top->convertToNodeSpace(sugar::Vec2(0.0f, 0.0f)));
            top->addChild(shade.get(), -1);
            shade->runAction(sugar::Sequence::create(sugar::DelayTime::create(kShadeSeconds), sugar::RemoveSelf::create(true)));
        }
        piece_rules::showEffectAtPiece(*this, kOpenEffect, 1.0f, 0.0f);
    }

    // The umbrella goes first (the master counts for its target), then everything standing is hit.
    const int originRow = _row;
    // Row and column are saved before the removal, so the distances below do not depend on what it
    // does to this sprite.
    const int originCol = _col;
    // Covered parts are found by their link to this master and by its square, so they must go
    // while the master is still in place.
    piece_rules::removeCoveredParts(*this);
    destroyImmediately(false, false);

    pro::List<CandySprite*> pieces;
    // Gathered after the umbrella has gone, and into a list of its own, so the hits are not dealt
    // while walking the board.
    board->getAliveCandies(
        [](Cell*, CandySprite* candy) { return candy->isExplodable() && candy->isStanding(); }, pieces, false);
    for (CandySprite* piece : pieces) {
        const float dRow = static_cast<float>(piece->getRow() - originRow);
        const float dCol = static_cast<float>(piece->getCol() - originCol);
        const float distance = std::sqrt(dRow * dRow + dCol * dCol);
        // A piece 3 rows and 4 columns away lies at distance 5 and is hit after 2.625 + 5 * 0.05 =
        // 2.875 seconds.
        piece->destroyDelay(kClearDelaySeconds + kClearStepSeconds * distance, uid, REASON_UMBRELLA, kClearScore, onTile,
                            CandyColor::NONE);
    }

    if (host && host->getLayerNode()) {
        // The timer runs on the layer node because the umbrella has already been removed. Without
        // such a node the count is released at once, or the board would stay busy.
        host->getLayerNode()->runAction(sugar::Sequence::create(sugar::DelayTime::create(kClearDelaySeconds),
                                                                sugar::CallFunc::create([board] { --board->_busyCount; })));
    } else {
        --board->_busyCount;
    }
}
