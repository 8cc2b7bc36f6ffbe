// MatchGameLayer: the boards on screen. The level intro (every board shown, last to first, then
// the first one fades in and the level task dialog opens), the move to the next board of a
// multi-board level, bringing a board into play with its spawn sources and taking it out, and
// the fades with which a board appears and goes.
#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "play/GameSceneHost.h"
#include "play/MatchGameLayer.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace {

constexpr float kIntroPanSpeed = 720.0f;        // design units per second
constexpr float kChangePanSpeed = 1080.0f;      // design units per second
constexpr float kIntroWaitOneBoard = 0.5f;      // seconds on the only board
constexpr float kIntroWaitSeveralBoards = 1.0f;  // seconds on the last board before panning
constexpr float kIntroPausePerBoard = 0.5f;
// Longer than kChangeWait by exactly kRemainingExplosionDelay (1.0 + 0.4), so delayed explosions
// still get a full second before the pan.
constexpr float kChangeWaitAfterExplosion = 1.4f;
constexpr float kChangeWait = 1.0f;
constexpr float kChangeWaitOnNewBoard = 1.0f;
constexpr float kRemainingExplosionDelay = 0.4f;

}  // namespace

// ---- The level intro ---------------------------------------------------------------------

void MatchGameLayer::startLevel(std::function<void()> callback) {
    layerState = LAYER_INTRO;
    currentBoardIndex = 0;
    currentBoard = boards.get(0);
    // Only board 0 is enabled for play; the others are merely made visible for the pan, and
    // finishIntro hides them again.
    for (int i = 0; i < boards.count; ++i) {
        if (i == 0) {
            enableBoard(boards[i], true);
            fadeInInit(boards[i]);
        } else {
            showBoard(boards[i], true);
        }
    }
    showAllBoards([this, done = std::move(callback)]() mutable { finishIntro(std::move(done)); });
}

// Runs once the pan has come to rest on board 0. The steps are chained: the fade, then the task
// dialog, then LAYER_READY when the dialog calls back.
void MatchGameLayer::finishIntro(std::function<void()> callback) {
    for (Board* board : boards) {
        if (board != currentBoard) showBoard(board, false);
    }
    // The fades start right here; the returned time only tells the sequence below how long to wait
    // before the dialog may open.
    const float fadeSeconds = fadeInBoard(currentBoard);
    auto openForPlay = [this, callback] {
        // The state changes before the callback runs, so the callback already sees LAYER_READY.
        layerState = LAYER_READY;
        if (currentBoard) currentBoard->showGravityMap();
        gravityMapShown = true;
        if (callback) callback();
    };
    runAction(sugar::Sequence::create(sugar::DelayTime::create(fadeSeconds), sugar::CallFunc::create([this, openForPlay] {
                                          pro::playEffect(pro::SOUND_POP_GOAL);
                                          if (scene) {
                                              scene->showLevelTaskDialog(level, openForPlay);
                                          } else {
                                              // With no scene there is no dialog to wait for, so
                                              // play opens straight after the fade.
                                              openForPlay();
                                          }
                                      })));
}

void MatchGameLayer::showAllBoards(std::function<void()> callback) {
    if (boards.isEmpty()) {
        if (callback) callback();
        return;
    }
    const int last = boards.count - 1;
    // Moving the root by the negated centre of a board brings that centre to the origin of the
    // root's parent.
    sugar::Vec2 at = -getBoardCenterPos(boards[last]);
    view.getBoardRoot()->setPosition(at);
    sugar::ActionList steps;
    steps.push_back(sugar::DelayTime::create(boards.count == 1 ? kIntroWaitOneBoard : kIntroWaitSeveralBoards));
    // With three boards the stops are 2, 1, 0. A single board skips the loop, leaving just the 0.5
    // s wait and the callback.
    for (int i = last - 1; i >= 0; --i) {
        const sugar::Vec2 next = -getBoardCenterPos(boards[i]);
        // Dividing distance by speed keeps the pan even: 1440 units take 2 s, 720 take 1 s.
        steps.push_back(sugar::MoveTo::create(next.distance(at) / kIntroPanSpeed, next));
        steps.push_back(sugar::DelayTime::create(kIntroPausePerBoard));
        at = next;
    }
    steps.push_back(sugar::CallFunc::create(std::move(callback)));
    view.getBoardRoot()->runAction(sugar::Sequence::createWithList(std::move(steps)));
}

// ---- Moving on to the next board ---------------------------------------------------------

bool MatchGameLayer::changeBoard() {
    // On the last board (index 2 of 3) this returns before anything is touched, so the caller can
    // carry on with the current board.
    if (!currentBoard || currentBoardIndex + 1 >= boards.count) return false;
    Board* from = currentBoard;
    Board* to = boards[currentBoardIndex + 1];
    from->onBeforeChange();
    // The old board stays currentBoard until the pan has ended; this count makes checkGameEnd
    // return false meanwhile.
    ++from->_busyCount;
    const bool exploded = from->explodeRemainingCandies(kRemainingExplosionDelay);
    clearTouchPieces();
    showBoard(to, true);

    const sugar::Vec2 target = -getBoardCenterPos(to);
    // Measured from where the root stands now; 1080 units take 1 s.
    const float panSeconds = target.distance(view.getBoardRoot()->getPosition()) / kChangePanSpeed;
    view.getBoardRoot()->runAction(sugar::Sequence::create(
        sugar::DelayTime::create(exploded ? kChangeWaitAfterExplosion : kChangeWait),
        sugar::MoveTo::create(panSeconds, target), sugar::DelayTime::create(kChangeWaitOnNewBoard),
        sugar::CallFunc::create([this, from, to] {
            // The view keeps spawn sources for one enabled board, so the old board goes out before
            // the new one comes in. currentBoard and its index then change together, as
            // changeBoard derives the next board from the index.
            enableBoard(from, false);
            enableBoard(to, true);
            currentBoard = to;
            ++currentBoardIndex;
            to->showGravityMap();
            gravityMapShown = true;
        })));
    return true;
}

void MatchGameLayer::showBoard(Board* board, bool visible) {
    Board* b = board ? board : currentBoard;
    if (!b) return;
    for (auto& row : b->_cells) {
        for (Cell* cell : row) {
            // Squares without a cell are null in the grid, so each loop over _cells tests for
            // them.
            if (cell) cell->setVisible(visible);
        }
    }
}

void MatchGameLayer::enableBoard(Board* board, bool enable) { view.enableBoard(board ? board : currentBoard, enable); }

// ---- Fades: each cell fades itself; the board waits for the longest one ------------------

void MatchGameLayer::fadeInInit(Board* board) {
    Board* b = board ? board : currentBoard;
    if (!b) return;
    for (auto& row : b->_cells) {
        for (Cell* cell : row) {
            if (cell) cell->fadeInInit();
        }
    }
}

float MatchGameLayer::fadeInBoard(Board* board) {
    Board* b = board ? board : currentBoard;
    if (!b) return 0.0f;
    float longest = 0.0f;
    for (auto& row : b->_cells) {
        for (Cell* cell : row) {
            if (cell) longest = std::max(longest, cell->fadeIn());
        }
    }
    return longest;
}

float MatchGameLayer::fadeOutBoard(Board* board, int mode) {
    Board* b = board ? board : currentBoard;
    if (!b) return 0.0f;
    // Drawn once, outside the loops, so all cells share one mode from 0 to 3. The draw advances
    // the attempt's generator; an explicit mode leaves it alone.
    const int fadeMode = mode == -1 ? pro::Math::random(4) : mode;
    float longest = 0.0f;
    for (auto& row : b->_cells) {
        for (Cell* cell : row) {
            if (cell) longest = std::max(longest, cell->fadeOut(fadeMode));
        }
    }
    return longest;
}
