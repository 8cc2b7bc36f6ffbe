#include "sim/SimSession.h"

#include <algorithm>
#include <cstdlib>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "level/Level.h"
#include "pro/GameState.h"
#include "play/MatchGameLayer.h"
#include "sim/SimDigest.h"
#include "sim/SimProgressWatch.h"
#include "sim/SimScene.h"

namespace {

// The real scene places the board layer at the centre of the 720 x 1280 design screen.
constexpr float kLayerX = 360.0f;
constexpr float kLayerY = 640.0f;
constexpr int kTouchId = 0;

void clearGameState() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

}  // namespace

SimSession::SimSession() = default;

SimSession::~SimSession() {
    // Effects still playing hand their pooled nodes back when they end; let them end, so that
    // no pooled node is left out when the director lets go of everything.
    if (driver) driver->step(static_cast<int>(kEffectsEndSeconds * 60.0));
    // Nothing that flies in the scene may outlive the layer it reports to.
    if (scene && scene->getTopEffectLayer()) scene->getTopEffectLayer()->removeAllChildren();
    if (layer) layer->removeFromParent(true);
    layer.reset();
    if (scene) scene->removeFromParent(true);
    scene.reset();
    driver.reset();  // resets the director: every scene and node of the attempt goes
    SpawnManager::getInstance()->releasePooledCandies();
    clearGameState();
}

std::unique_ptr<SimSession> SimSession::start(const SimLevelFile& file, unsigned seed, std::string& error) {
    std::unique_ptr<SimSession> session(new SimSession());
    // The engine's own draws (particles) start from the seed too.
    sugar::seedRandom(seed);
    if (!session->build(file, seed, error)) return nullptr;
    session->settle();
    return session;
}

bool SimSession::build(const SimLevelFile& file, unsigned seed, std::string& error) {
    clearGameState();
    driver = std::make_unique<sugar::HeadlessDriver>();
    sugar::Scene* root = driver->runScene();
    levelPtr = std::make_unique<Level>();
    // A copy of the level read when the file was loaded is the level its text reads as, without
    // a parse for every attempt.
    if (const LevelInfo* info = file.parsedInfo()) {
        levelPtr->initWithLevelInfo(file.index, *info, false);
    } else if (!levelPtr->initWithLevelText(file.index, file.text, false)) {
        error = file.path + ": the level cannot be read";
        return false;
    }
    scene = sugar::make<SimScene>(levelPtr.get());
    // As the level scene does: the game is held until the intro's dialog has closed.
    GameState::_isPaused = true;
    // Everything the attempt draws comes from the layer's generator: the initial colours, the
    // new pieces, the reshuffles, the bonus time.
    layer = MatchGameLayer::create(levelPtr.get(), scene.get(), seed);
    if (!layer) {
        error = file.path + ": boards: the level has no board to play";
        return false;
    }
    layer->setPosition(kLayerX, kLayerY);
    scene->addChild(layer);
    root->addChild(scene);  // enters the running scene: the layer registers its input and update
    layer->startLevel([] { clearGameState(); });
    return true;
}

SimPlayState SimSession::stateOfLayer() const {
    switch (layer->getPlayState()) {
    case MatchGameLayer::PLAY_BONUS:
    case MatchGameLayer::PLAY_WON: return SimPlayState::WON;
    case MatchGameLayer::PLAY_FAILED: return SimPlayState::FAILED;
    default: return SimPlayState::PLAYING;
    }
}

uint64_t SimSession::progressDigest() const {
    SimDigest d;
    d.add(static_cast<uint64_t>(levelPtr->score));
    // A timed level's clock runs on by itself: a board that never comes to rest is stuck even
    // while its seconds still count down.
    if (levelPtr->usesMoves) d.add(static_cast<uint64_t>(levelPtr->remaining));
    for (int i = 0; i < levelPtr->getTargetCount() && i < kMaxLevelTargets; ++i) {
        d.add(static_cast<uint64_t>(levelPtr->targets[i].remaining));
    }
    d.add(static_cast<uint64_t>(layer->getPlayState()));
    d.add(static_cast<uint64_t>(layer->getCurrentBoardIndex()));
    d.add(static_cast<uint64_t>(levelPtr->bonusCoins));
    return d.value;
}

template <class Done>
bool SimSession::runWhileProgressing(const Done& done) {
    const double start = driver->gameTime();
    double lastProgress = start;
    const auto takeBoard = [this](SimBoardWords& words) {
        const Board* board = layer->getCurrentBoard();
        if (board) takeSimBoardWords(*board, words);
        return board != nullptr;
    };
    SimProgressWatch watch;
    watch.begin(progressDigest(), takeBoard);
    while (!done()) {
        const double now = driver->gameTime();
        if (now - lastProgress >= kSettleLimitSeconds || now - start >= kHardLimitSeconds) return false;
        if (driver->runUntil(done, kProgressCheckSeconds)) return true;
        if (watch.check(progressDigest(), takeBoard)) lastProgress = driver->gameTime();
    }
    return true;
}

// The layer counts the groups set off in a turn and starts again from 0 when the next turn
// starts, so the turn's count is the highest value seen on any frame before that. A board counts
// reshuffles without a move and starts again from 0 when it finds one; a reshuffle takes frames
// of animation before the search, so each rise of that count is seen as one reshuffle.
void SimSession::observeFrame() {
    turnGroups = std::max(turnGroups, layer->comboCount);
    const Board* board = layer->getCurrentBoard();
    if (board != watchedBoard) {
        watchedBoard = board;
        watchedShuffles = board ? board->_shufflesWithoutMove : 0;
        return;
    }
    if (!board) return;
    if (board->_shufflesWithoutMove > watchedShuffles) reshuffleCount += board->_shufflesWithoutMove - watchedShuffles;
    watchedShuffles = board->_shufflesWithoutMove;
}

void SimSession::settle() {
    const bool settled = runWhileProgressing([this] {
        observeFrame();
        return layer->isWaitingForInput() || stateOfLayer() != SimPlayState::PLAYING;
    });
    playState = settled ? stateOfLayer() : SimPlayState::STUCK;
}

void SimSession::inject(const SimMove& move) {
    Board* board = layer->getCurrentBoard();
    const pro::IntVec2 cell(move.row, move.col);
    const sugar::Vec2 from = layer->getCellWorldPos(board, cell);
    if (move.isTap()) {
        driver->tap(from, kTouchId);
        driver->step(1);
        driver->tap(from, kTouchId);
        driver->step(1);
        return;
    }
    // The neighbour's centre lies exactly one cell width away on screen, whatever the scale.
    const sugar::Vec2 to = layer->getCellWorldPos(board, cell + pro::getDirectionOffset(move.direction));
    driver->touchBegan(kTouchId, from);
    driver->step(1);
    driver->touchMoved(kTouchId, to);
    driver->step(1);
    driver->touchEnded(kTouchId, to);
    driver->step(1);
}

bool SimSession::applyMove(const SimMove& move) {
    if (playState != SimPlayState::PLAYING) return false;
    inject(move);
    // The layer marks a taken swap or double tap with a pending turn until the turn starts,
    // which cannot happen before the swap's animation and the cascade are over.
    const bool accepted = layer->newTurnPending;
    turnGroups = 0;
    settle();
    if (accepted) cascadeCount += turnGroups;
    return accepted;
}

void SimSession::runOn() { wait(1); }

void SimSession::wait(int frames) {
    if (playState != SimPlayState::PLAYING) return;
    for (int i = 0; i < frames && stateOfLayer() == SimPlayState::PLAYING; ++i) {
        driver->step(1);
        observeFrame();
    }
    settle();
}

bool SimSession::finishBonusTime() {
    if (playState != SimPlayState::WON) return false;
    const bool ended = runWhileProgressing([this] { return layer->getPlayState() == MatchGameLayer::PLAY_WON; });
    if (!ended) {
        playState = SimPlayState::STUCK;
        return false;
    }
    // Bonus coins of the last pieces set off may still be in the air: they land, and count,
    // while the real scene fades the board out before its win dialog.
    driver->step(static_cast<int>(kCoinLandingSeconds * 60.0));
    return true;
}

SimSnapshot SimSession::snapshot(int move, std::optional<bool> accepted) const {
    SimSnapshot s;
    s.move = move;
    s.accepted = accepted;
    s.movesLeft = levelPtr->remaining;
    s.score = levelPtr->score;
    s.state = playState;
    for (int i = 0; i < levelPtr->getTargetCount() && i < kMaxLevelTargets; ++i) {
        s.targets.push_back({levelPtr->targets[i].code, levelPtr->targets[i].remaining});
    }
    s.board = layer->getCurrentBoardIndex();
    if (const Board* board = layer->getCurrentBoard()) s.cells = captureBoardCells(*board);
    return s;
}

std::string SimSession::describeUnrest() const {
    const Board* board = layer->getCurrentBoard();
    if (!board) return "no current board";
    std::string text = "layer state " + std::to_string(layer->getLayerState()) + ", busy count " +
                       std::to_string(board->_busyCount) + ", delayed hits " + std::to_string(board->_delayedCount) +
                       ", queued groups " + std::to_string(board->_pendingLists.count) + ", in flight " +
                       std::to_string(layer->inFlightCount) + " + " + std::to_string(board->getFlyingCount()) +
                       (layer->newTurnPending ? ", turn pending" : "") + (GameState::_isPaused ? ", paused" : "");
    std::string moving;
    int count = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const CandySprite* candy = board->getCandy(row, col);
            if (!candy || candy->isStanding()) continue;
            if (++count <= 8) {
                moving += " (" + std::to_string(row) + "," + std::to_string(col) + ") type " +
                          std::to_string(candy->getTypeValue()) + " state " + std::to_string(candy->getState());
            }
        }
    }
    if (count > 0) text += "; " + std::to_string(count) + " pieces not at rest:" + moving;
    return text;
}

Board* SimSession::currentBoard() const { return layer ? layer->getCurrentBoard() : nullptr; }

int SimSession::movesLeft() const { return levelPtr->remaining; }

int SimSession::stars() const { return levelPtr->getStar(); }

uint64_t SimSession::frames() const { return driver ? driver->frames() : 0; }
