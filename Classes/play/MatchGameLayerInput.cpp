// MatchGameLayer: touch input. A touch on a movable piece selects it; dragging half a cell
// towards a neighbour swaps at once (the finger need not lift); a shorter gesture is a tap, and
// a second tap on the same tap-explodable piece sets it off. Input is taken only while the
// layer waits for it: the current board idle, quiet and at rest, and the last turn started.
#include <cmath>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/core/Touch.h"
#include "play/GameSceneHost.h"
#include "pro/GameState.h"
#include "play/MatchGameLayer.h"
#include "pro/Util.h"

namespace {

// A drag counts as a swap from half a cell width on. Touch points pass through two node-space
// conversions, so a drag of exactly half a cell may come out a hair shorter: this much is
// forgiven (design units).
constexpr float kDragSlack = 1e-3f;

bool inputClosed(int layerState) {
    return GameState::_isPaused || GameState::_isEnded || layerState != MatchGameLayer::LAYER_PLAYING;
}

}  // namespace

bool MatchGameLayer::onTouchBegan(sugar::Touch* touch, sugar::Event*) {
    if (inputClosed(layerState) || !touch) return false;
    Board* board = currentBoard;
    // A move is taken only when the last frame found the board at rest and waiting: nothing
    // busy, exploding, falling or flying, no settling piece over a hole and the previous turn
    // started. Quiet alone is not enough: a piece that stood up this frame may still fall, and
    // a second swap before the turn of the first would make two swaps one move.
    if (!board || !isWaitingForInput()) return false;

    touchStart = view.getBoardRoot()->convertToNodeSpace(touch->getLocation());
    touchCell = fromPointToBoardPos(touchStart);
    if (!touchCell.isOnGrid()) return false;
    Cell* cell = board->getCell(touchCell);
    if (!cell || !cell->enabled) return false;
    CandySprite* candy = board->getCandy(touchCell);

    if (boosterSelecting) {
        if (candy && candy->isExplodable() && scene) scene->onSelectBoosterCandy(candy);
        return false;
    }
    if (cell->_moveLock < 1 && cell->_swapLock < 1 && candy && candy->isMovable()) {
        selectedCandy = candy;
        idleFrame = false;
        return true;
    }
    selectedCandy = nullptr;
    return false;
}

void MatchGameLayer::onTouchMoved(sugar::Touch* touch, sugar::Event*) {
    if (inputClosed(layerState) || !touch || !selectedCandy || !currentBoard || currentBoard->_busyCount != 0) return;
    const sugar::Vec2 point = view.getBoardRoot()->convertToNodeSpace(touch->getLocation());
    // The swap does not wait for the finger to lift.
    if (point.distance(touchStart) >= getCellSize().width * 0.5f - kDragSlack) endSwapOrTap(point);
}

void MatchGameLayer::onTouchEnded(sugar::Touch* touch, sugar::Event*) {
    if (inputClosed(layerState) || !touch) return;
    endSwapOrTap(view.getBoardRoot()->convertToNodeSpace(touch->getLocation()));
}

void MatchGameLayer::onTouchCancelled(sugar::Touch* touch, sugar::Event* event) { onTouchEnded(touch, event); }

void MatchGameLayer::clearTouchPieces() {
    selectedCandy = nullptr;
    swapPartner = nullptr;
    lastTappedCandy = nullptr;
}

void MatchGameLayer::endSwapOrTap(const sugar::Vec2& point) {
    Board* board = currentBoard;
    if (!selectedCandy || !board || board->_busyCount != 0) return;
    const sugar::Vec2 drag = point - touchStart;

    if (drag.length() >= getCellSize().width * 0.5f - kDragSlack) {
        const pro::Direction direction = pro::Util::getDirection(drag);
        int result = board->canSwapCandies(touchCell, direction, &swapPartner, true, true, nullptr);
        board->checkTutorial(result, selectedCandy, swapPartner);
        if (result > 0) {
            board->playSwapAnimation(selectedCandy, swapPartner, [this] { clearTouchPieces(); });
            onAfterUserAction();
        } else if (result == 0) {
            // A refused or fruitless swap shows the attempt and costs no move.
            board->playNoSwapAnimation(selectedCandy, swapPartner, [this] { clearTouchPieces(); });
        } else {
            clearTouchPieces();
        }
        return;
    }

    // A tap: only a piece that a tap can set off listens, and only to the second tap in a row.
    CandySprite* candy = selectedCandy;
    if (!candy->isSinglyExplodable()) {
        clearTouchPieces();
    } else if (candy != lastTappedCandy) {
        lastTappedCandy = candy;
        selectedCandy = nullptr;
        swapPartner = nullptr;
    } else {
        board->registerSingleSelection(candy, [this] { clearTouchPieces(); });
        onAfterUserAction();
    }
}
