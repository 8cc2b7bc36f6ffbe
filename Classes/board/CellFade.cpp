// The cell-by-cell fades with which a board is shown and hidden. A board fades in as a diamond
// spreading from its centre and out as a wave from one corner; the layer waits for the longest
// cell before it goes on, so the durations returned here are part of the game's timing.
#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/CellFadeIn.h"
#include "candy/CandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeInStepSeconds = 0.15f;   // per cell of distance from the centre
constexpr float kFadeOutStepSeconds = 0.12f;  // per cell of distance from the chosen corner

// Every piece standing on the cell, middle piece first, then floor, covers and ground.
template <class Visit>
void forEachPiece(const Cell& cell, Visit visit) {
    if (CandySprite* candy = cell.getCandy()) visit(candy);
    if (CandySprite* bottom = cell.getBottomCandy()) visit(bottom);
    if (pro::List<CandySprite*>* tops = cell.getTopCandies()) {
        for (int i = 0; i < tops->count; ++i) {
            if (tops->items[i]) visit(tops->items[i]);
        }
    }
    if (CandySprite* ground = cell.getGroundCandy()) visit(ground);
}

float candyScaleOf(const Board* board) {
    return board && board->_layer ? board->_layer->getCandyScale() : 1.0f;
}

}  // namespace

void Cell::fadeInInit() {
    // Only the middle piece and the covers wait hidden; floors show with the plate.
    if (CandySprite* candy = getCandy()) {
        candy->setVisible(false);
        candy->setOpacity(0);
    }
    if (pro::List<CandySprite*>* tops = getTopCandies()) {
        for (int i = 0; i < tops->count; ++i) {
            if (CandySprite* top = tops->items[i]) {
                top->setVisible(false);
                top->setOpacity(0);
            }
        }
    }
}

float Cell::fadeIn() {
    if (!_board) return 0.0f;
    const float centreRow = _board->minRow + (_board->rowCount - 1) / 2.0f;
    const float centreCol = _board->minCol + (_board->colCount - 1) / 2.0f;
    const float delay = (std::fabs(row - centreRow) + std::fabs(column - centreCol)) * kFadeInStepSeconds;

    bool faded = false;
    // The square's nodes fade on the same frames: the first carries the others along (one action
    // instead of one each); a node with actions of its own keeps its own fade.
    sugar::RefPtr<CellFadeIn> shared;
    for (int i = 0; i < _nodes.count; ++i) {
        sugar::Node* node = _nodes.items[i];
        if (!node) continue;
        node->setOpacity(0);
        faded = true;
        if (shared && shared->follow(node)) continue;
        sugar::RefPtr<CellFadeIn> own = CellFadeIn::create(delay, kFadeSeconds);
        const bool alone = node->getNumberOfRunningActions() != 0;
        node->runAction(own);
        if (!shared && !alone) shared = own;
    }
    const float pieceScale = candyScaleOf(_board);
    forEachPiece(*this, [&](CandySprite* piece) {
        piece->runAction(CellFadeIn::createScaling(delay, kFadeSeconds, pieceScale));
        faded = true;
    });
    return faded ? delay + kFadeSeconds : 0.0f;
}

float Cell::fadeOut(int mode) {
    if (!_board) return 0.0f;
    const int lastRow = _board->minRow + _board->rowCount - 1;
    const int lastCol = _board->minCol + _board->colCount - 1;
    int cornerRow = lastRow;  // bottom-left unless the mode names another corner
    int cornerCol = _board->minCol;
    if (mode == 1) {
        cornerCol = lastCol;
    } else if (mode == 2) {
        cornerRow = _board->minRow;
    } else if (mode == 3) {
        cornerRow = _board->minRow;
        cornerCol = lastCol;
    }
    const float delay = (std::abs(row - cornerRow) + std::abs(column - cornerCol)) * kFadeOutStepSeconds;

    bool faded = false;
    auto fade = [&](sugar::Node* node) {
        node->runAction(sugar::Sequence::create(sugar::DelayTime::create(delay), sugar::FadeOut::create(kFadeSeconds)));
        faded = true;
    };
    for (int i = 0; i < _nodes.count; ++i) {
        if (_nodes.items[i]) fade(_nodes.items[i]);
    }
    forEachPiece(*this, [&](CandySprite* piece) { fade(piece); });
    return faded ? delay + kFadeSeconds : 0.0f;
}
