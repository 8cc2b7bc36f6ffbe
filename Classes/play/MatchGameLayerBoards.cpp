// MatchGameLayer: the boards on screen. The level intro (every board shown, last to first, then
// the first one fades in and the level task dialog opens), the move to the next board of a
// multi-board level, bringing a board into play with its spawn sources and taking it out, and
// the fades with which a board appears and goes.
#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySource.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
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
constexpr float kChangeWaitAfterExplosion = 1.4f;
constexpr float kChangeWait = 1.0f;
constexpr float kChangeWaitOnNewBoard = 1.0f;
constexpr float kRemainingExplosionDelay = 0.4f;
constexpr int kTaskDialogSound = 36;  // "music/Pop-Goal.mp3"

template <class F>
void forEachPieceOf(Board* board, int row, int col, F&& f) {
    if (CandySprite* piece = board->_candies[row][col]) f(piece);
    if (CandySprite* piece = board->_bottoms[row][col]) f(piece);
    if (CandySprite* piece = board->_grounds[row][col]) f(piece);
    for (CandySprite* piece : board->_tops[row][col]) f(piece);
}

// A cover leaving a board that is taken out of play goes back to its pool.
void releaseTopPiece(CandySprite* piece) {
    piece->retain();
    piece->removeFromParent(true);
    SpawnManager::getInstance()->returnCandySprite(piece);
    piece->release();
}

}  // namespace

// ---- The level intro ---------------------------------------------------------------------

void MatchGameLayer::startLevel(std::function<void()> callback) {
    layerState = LAYER_INTRO;
    currentBoardIndex = 0;
    currentBoard = boards.get(0);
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

void MatchGameLayer::finishIntro(std::function<void()> callback) {
    for (Board* board : boards) {
        if (board != currentBoard) showBoard(board, false);
    }
    const float fadeSeconds = fadeInBoard(currentBoard);
    auto openForPlay = [this, callback] {
        layerState = LAYER_READY;
        if (currentBoard) currentBoard->showGravityMap();
        gravityMapShown = true;
        if (callback) callback();
    };
    runAction(sugar::Sequence::create(sugar::DelayTime::create(fadeSeconds), sugar::CallFunc::create([this, openForPlay] {
                                          pro::playEffect(kTaskDialogSound);
                                          if (scene) {
                                              scene->showLevelTaskDialog(level, openForPlay);
                                          } else {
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
    sugar::Vec2 at = -getBoardCenterPos(boards[last]);
    boardRoot->setPosition(at);
    sugar::ActionList steps;
    steps.push_back(sugar::DelayTime::create(boards.count == 1 ? kIntroWaitOneBoard : kIntroWaitSeveralBoards));
    for (int i = last - 1; i >= 0; --i) {
        const sugar::Vec2 next = -getBoardCenterPos(boards[i]);
        steps.push_back(sugar::MoveTo::create(next.distance(at) / kIntroPanSpeed, next));
        steps.push_back(sugar::DelayTime::create(kIntroPausePerBoard));
        at = next;
    }
    steps.push_back(sugar::CallFunc::create(std::move(callback)));
    boardRoot->runAction(sugar::Sequence::createWithList(std::move(steps)));
}

// ---- Moving on to the next board ---------------------------------------------------------

bool MatchGameLayer::changeBoard() {
    if (!currentBoard || currentBoardIndex + 1 >= boards.count) return false;
    Board* from = currentBoard;
    Board* to = boards[currentBoardIndex + 1];
    from->onBeforeChange();
    ++from->_busyCount;
    const bool exploded = from->explodeRemainingCandies(kRemainingExplosionDelay);
    clearTouchPieces();
    showBoard(to, true);

    const sugar::Vec2 target = -getBoardCenterPos(to);
    const float panSeconds = target.distance(boardRoot->getPosition()) / kChangePanSpeed;
    boardRoot->runAction(sugar::Sequence::create(
        sugar::DelayTime::create(exploded ? kChangeWaitAfterExplosion : kChangeWait),
        sugar::MoveTo::create(panSeconds, target), sugar::DelayTime::create(kChangeWaitOnNewBoard),
        sugar::CallFunc::create([this, from, to] {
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
            if (cell) cell->setVisible(visible);
        }
    }
}

void MatchGameLayer::enableBoard(Board* board, bool enable) {
    Board* b = board ? board : currentBoard;
    if (!b) return;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = b->_cells[row][col];
            if (!cell) continue;
            if (enable) {
                cell->onEnterBoard(b);
                if (cell->_isSpawnCell && !cell->_source) {
                    cell->_source = new CandySource();
                    cell->_source->initWithCell(cell, b, level);
                    sources.add(cell->_source);
                }
                forEachPieceOf(b, row, col, [b](CandySprite* piece) { piece->onEnterBoard(b); });
                continue;
            }
            cell->onExitBoard();
            if (cell->_source) {
                sources.remove(cell->_source);
                delete cell->_source;
                cell->_source = nullptr;
            }
            forEachPieceOf(b, row, col, [](CandySprite* piece) { piece->onExitBoard(); });
            // The covers leave with the board; they go back to their pool rather than stay
            // behind in the layer unowned.
            pro::List<CandySprite*> tops = b->_tops[row][col];
            b->_tops[row][col].clear();
            for (CandySprite* top : tops) releaseTopPiece(top);
        }
    }
    b->_enabled = enable;
    // A board out of play never becomes idle again.
    b->_busyCount = enable ? 0 : b->_busyCount + 1;
}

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
    const int fadeMode = mode == -1 ? pro::Math::random(4) : mode;
    float longest = 0.0f;
    for (auto& row : b->_cells) {
        for (Cell* cell : row) {
            if (cell) longest = std::max(longest, cell->fadeOut(fadeMode));
        }
    }
    return longest;
}
