// MatchGameLayer: construction, the node tree and the scale of a level, the per-frame turn
// cycle, the turn hooks, boosters, coordinates and the queries of the simulator.
#include "play/MatchGameLayer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyAttemptState.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Label.h"
#include "level/Level.h"
#include "play/GameSceneHost.h"
#include "play/TutorialDialog.h"
#include "pro/GameState.h"
#include "pro/Math.h"

namespace {

// Board scale by the largest row count and the largest column count of the level's boards:
// small boards are shown larger, the full 10 x 9 board just fits the screen.
constexpr float kRowScale[] = {0.0f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.03f, 1.01f};
constexpr float kColScale[] = {0.0f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.03f};
constexpr int kRowScaleCount = static_cast<int>(sizeof(kRowScale) / sizeof(kRowScale[0]));
constexpr int kColScaleCount = static_cast<int>(sizeof(kColScale) / sizeof(kColScale[0]));

constexpr int kFiveMovesLeft = 5;

// Depths inside the layer.
constexpr int Z_BOARD_ROOT = 0;
constexpr int Z_TOP_NODE = 5;
constexpr int Z_STATIC_EFFECT = 10;

float scaleFor(const float* table, int count, int n) { return table[std::clamp(n, 0, count - 1)]; }

}  // namespace

sugar::RefPtr<MatchGameLayer> MatchGameLayer::create(Level* level, GameSceneHost* scene, unsigned seed) {
    sugar::RefPtr<MatchGameLayer> layer = sugar::make<MatchGameLayer>();
    if (!layer->initWithLevel(level, scene, seed)) return nullptr;
    return layer;
}

MatchGameLayer::MatchGameLayer() = default;

MatchGameLayer::~MatchGameLayer() {
    // Flights and coins in the scene's layer call back into this layer: they stop first.
    if (sceneEffects) {
        sceneEffects->cleanup();
        sceneEffects->removeFromParent(true);
    }
    // Labels still rising belong to the pool: hand them back before the tree goes.
    const std::vector<sugar::Node*> labels(view.getScoreLabelLayer()->getChildren());
    for (sugar::Node* node : labels) {
        if (auto* label = dynamic_cast<sugar::Label*>(node)) SpawnManager::getInstance()->returnScoreLabel(label);
    }
    // The boards hand back the pieces in their slots; the view then deletes the sources and
    // hands back the pieces no slot holds.
    for (Board* board : boards) {
        for (auto& row : board->_cells) {
            for (Cell* cell : row) {
                if (cell) cell->_source = nullptr;
            }
        }
        delete board;
    }
    boards.clear();
    // The thread goes back to its own generator unless a later attempt has taken it over.
    if (&pro::Math::generator() == &random) pro::Math::useGenerator(nullptr);
}

bool MatchGameLayer::initWithLevel(Level* levelIn, GameSceneHost* sceneIn, unsigned seed) {
    if (!levelIn || levelIn->getBoardCount() < 1) return false;
    random.seed(seed);
    pro::Math::useGenerator(&random);
    clearCandyAttemptState();
    level = levelIn;
    scene = sceneIn;
    spawnManager = SpawnManager::getInstance();
    buildSceneGraph();
    computeScale();
    clearCounters();
    initLevel();
    return true;
}

void MatchGameLayer::buildSceneGraph() {
    addChild(view.getBoardRoot(), Z_BOARD_ROOT);
    topNode = sugar::Node::create();
    addChild(topNode, Z_TOP_NODE);
    staticEffectLayer = sugar::Node::create();
    addChild(staticEffectLayer, Z_STATIC_EFFECT);

    // Without a scene layer the flights stay in the layer's own node above the board.
    sceneEffects = sugar::Node::create();
    sugar::Node* sky = scene ? scene->getTopEffectLayer() : nullptr;
    (sky ? sky : topNode.get())->addChild(sceneEffects);
}

void MatchGameLayer::computeScale() {
    const int rows = level->getBoardMaxRows();
    const int cols = level->getBoardMaxCols();
    view.setBoardScale(
        std::min(scaleFor(kRowScale, kRowScaleCount, rows), scaleFor(kColScale, kColScaleCount, cols)));
}

void MatchGameLayer::clearCounters() {
    layerState = LAYER_CREATED;
    startItemsApplied = false;
    secondTimer = hintTimer = gravityTimer = reflectTimer = bonusStepTimer = 0.0f;
    turnCount = 0;
    newTurnPending = beforeNewTurnDone = false;
    turnScore = 0;
    gravityMapShown = false;
    comboCount = 0;
    inFlightCount = 0;
    boosterActive = boosterSelecting = false;
    touchStart = sugar::Vec2::ZERO;
    touchCell = pro::IntVec2::MINUS_ONE;
    selectedCandy = swapPartner = lastTappedCandy = nullptr;
    currentBoard = nullptr;
    currentBoardIndex = 0;
    failedReported = false;
    idleFrame = false;
}

void MatchGameLayer::initLevel() {
    for (int i = 0; i < level->getBoardCount(); ++i) {
        const BoardInfo* info = level->getBoardInfo(i);
        if (!info) continue;
        Board* board = new Board(*info);
        board->_layer = this;
        boards.add(board);
    }
    for (int i = 0; i + 1 < boards.count; ++i) {
        if (boards[i]->link == 1) boards[i]->_nextBoard = boards[i + 1];
    }
    for (Board* board : boards) board->initWithLevel(level);
    currentBoardIndex = 0;
    currentBoard = boards.get(0);
    if (!currentBoard) return;
    view.getBoardRoot()->setPosition(-getBoardCenterPos(currentBoard));
    fadeInInit(currentBoard);
}

void MatchGameLayer::onEnterTransitionDidFinish() {
    sugar::Layer::onEnterTransitionDidFinish();
    if (touchListener) return;
    touchListener = sugar::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](sugar::Touch* touch, sugar::Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](sugar::Touch* touch, sugar::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](sugar::Touch* touch, sugar::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](sugar::Touch* touch, sugar::Event* event) {
        onTouchCancelled(touch, event);
    };
    sugar::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    scheduleUpdate();
}

// ---- The per-frame turn cycle ------------------------------------------------------------

void MatchGameLayer::update(float dt) {
    idleFrame = false;
    if (GameState::_isPaused) return;
    switch (layerState) {
    case LAYER_READY:
        // A tutorial at turn 0 comes first; the start items then wait for the tutorial's end.
        if (level->hasTutorial(0)) {
            onFirstTurnStart();
            layerState = LAYER_PLAYING;
        } else if (!startItemsApplied) {
            startItemsApplied = true;
            applyStartItems(0.3f, [this] {
                onFirstTurnStart();
                layerState = LAYER_PLAYING;
            });
        }
        return;
    case LAYER_PLAYING:
    case LAYER_BONUS: runPlayingFrame(dt); return;
    default: return;
    }
}

void MatchGameLayer::runPlayingFrame(float dt) {
    view.updateSources(dt);
    Board* board = currentBoard;
    if (!board) return;

    if (GameState::_isEnded) {
        // Once the level is over only bonus time runs, on a settled board.
        if (layerState == LAYER_BONUS && board->_busyCount == 0 && !board->explodeCandies() && !board->dropCandies() &&
            board->checkQuiet()) {
            stepBonusTime(dt);
        }
        return;
    }

    if (!level->usesMoves) runClock(dt);

    if (board->_busyCount != 0) return;
    if (board->explodeCandies() || board->dropCandies() || board->onUpdate()) {
        hintTimer = 0.0f;
        gravityTimer = 0.0f;
        return;
    }
    // A piece still settling over a hole falls as soon as it stands idle: the board the player
    // gets, and the level end, wait for that.
    if (hasPiecesInFlight() || !board->checkQuiet() || board->hasFallsAfterSettling() || board->onQuiet() ||
        checkGameEnd()) {
        return;
    }
    if (board->hasNoTarget() && changeBoard()) return;

    if (newTurnPending) {
        // The board's before-turn step (time bombs, conveyors) and the turn start run on two
        // frames, so that the conveyors' moves settle in between.
        if (!beforeNewTurnDone) {
            onBeforeNewTurn();
        } else {
            onNewTurnStart();
        }
        return;
    }

    if (startItemsApplied || !level->isTutorialEnded(turnCount)) {
        runIdleTimers(dt);
        return;
    }
    // The start items held back by a level tutorial go on the board once its steps are over.
    ++board->_busyCount;
    startItemsApplied = true;
    applyStartItems(0.0f, [board] { --board->_busyCount; });
}

void MatchGameLayer::runIdleTimers(float dt) {
    Board* board = currentBoard;
    if (!board->checkAndGetHints()) {
        board->shakeCandies(false, nullptr);
        return;
    }
    idleFrame = true;
    hintTimer += dt;
    gravityTimer += dt;
    reflectTimer += dt;
    if (hintTimer >= kHintSeconds) {
        hintTimer = 0.0f;
        board->showHints();
    }
    if (gravityTimer >= kGravityMapSeconds) {
        gravityTimer = 0.0f;
        board->showGravityMap();
    }
    if (reflectTimer >= kReflectSeconds) {
        reflectTimer = 0.0f;
        board->showReflect();
    }
}

// ---- Turn hooks --------------------------------------------------------------------------

void MatchGameLayer::onFirstTurnStart() {
    if (currentBoard) currentBoard->onFirstTurnStart();
    showTutorial();
}

void MatchGameLayer::onNewTurnStart() {
    turnScore = 0;
    comboCount = 0;
    ++turnCount;
    gravityMapShown = false;
    level->onNewTurn();
    // A timed level counts its seconds on the clock, not its turns (runClock).
    if (level->usesMoves && level->remaining == kFiveMovesLeft && scene) scene->showFiveLeftEffect();
    if (currentBoard) currentBoard->onNewTurnStart();
    showTutorial();
    if (level->usesMoves && level->remaining < kBoosterHintBelowMoves) showBoosterHint();
    newTurnPending = false;
}

void MatchGameLayer::runClock(float dt) {
    // The clock stands while a tutorial step is on screen: the player is reading, or doing
    // what it shows.
    if (TutorialDialog::_curDlg) return;
    secondTimer += dt;
    if (secondTimer < 1.0f) return;
    secondTimer -= 1.0f;
    level->onTick();
    // The last seconds are when a booster can still save the level.
    if (level->remaining < kBoosterHintBelowSeconds) showBoosterHint();
}

void MatchGameLayer::showTutorial() {
    const TutorialInfo* step = level->getTutorialInfo(turnCount);
    if (step && scene && currentBoard) scene->showTutorial(*step, currentBoard);
}

void MatchGameLayer::hideTutorial() {
    if (scene) scene->hideTutorial();
}

void MatchGameLayer::onAfterUserAction() {
    if (currentBoard) currentBoard->onAfterUserAction();
    boosterActive = false;
    newTurnPending = true;
    beforeNewTurnDone = false;
    idleFrame = false;
    hideTutorial();
}

void MatchGameLayer::onBeforeNewTurn() {
    if (currentBoard) currentBoard->onBeforeNewTurn();
    beforeNewTurnDone = true;
}

void MatchGameLayer::showBoosterHint() {
    if (scene) scene->showBoosterHint(findBoosterHint());
}

// ---- Boosters and start items ------------------------------------------------------------

bool MatchGameLayer::applyStartItems(float delay, std::function<void()> onDone) {
    if (!currentBoard) {
        if (onDone) onDone();
        return false;
    }
    return currentBoard->applyStartItems(delay, onDone);
}

BoosterType MatchGameLayer::findBoosterHint() { return currentBoard ? currentBoard->checkBoosterHint() : BOOSTER_NONE; }

bool MatchGameLayer::applyBoosterOnBoard(BoosterType type, CandySprite* candy1, CandySprite* candy2,
                                         std::function<void()> onDone) {
    if (!currentBoard || !candy1 || !Board::isAliveCandy(candy1) || candy1->getBoard() != currentBoard) return false;
    return currentBoard->useBooster(type, candy1, candy2, onDone);
}

bool MatchGameLayer::canUseBooster(BoosterType) const {
    const Board* board = currentBoard;
    return !GameState::_isPaused && !GameState::_isEnded && layerState == LAYER_PLAYING && board &&
           board->_busyCount == 0 && checkQuiet() && !currentBoard->hasFallsAfterSettling() && !boosterActive;
}

bool MatchGameLayer::useBooster(BoosterType type, CandySprite* candy1, CandySprite* candy2,
                                std::function<void()> onDone) {
    if (!canUseBooster(type) || !boosterSelecting) return false;
    boosterActive = true;
    if (applyBoosterOnBoard(type, candy1, candy2, std::move(onDone))) return true;
    boosterActive = false;
    return false;
}

bool MatchGameLayer::checkQuiet() const { return currentBoard ? currentBoard->checkQuiet() : true; }

// ---- Coordinates -------------------------------------------------------------------------

sugar::Vec2 MatchGameLayer::getCellPos(const Board* board, float row, float col) const {
    return view.getCellPos(board ? board : currentBoard, row, col);
}

sugar::Vec2 MatchGameLayer::getBoardCenterPos(const Board* board) const {
    return view.getBoardCenterPos(board ? board : currentBoard);
}

sugar::Vec2 MatchGameLayer::getCellWorldPos(const Board* board, const pro::IntVec2& pos) const {
    return view.getCellWorldPos(board ? board : currentBoard, pos);
}

pro::IntVec2 MatchGameLayer::fromPointToPos(const sugar::Vec2& point) const { return view.fromPointToPos(point); }

pro::IntVec2 MatchGameLayer::fromPointToBoardPos(const sugar::Vec2& point) const {
    pro::IntVec2 pos = fromPointToPos(point);
    pos.x -= kBoardRowStride * currentBoardIndex;
    return pos;
}

// ---- Queries -----------------------------------------------------------------------------

bool MatchGameLayer::hasPiecesInFlight() const {
    return inFlightCount > 0 || (currentBoard && currentBoard->getFlyingCount() > 0);
}

bool MatchGameLayer::isWaitingForInput() const {
    return idleFrame && !GameState::_isPaused && !GameState::_isEnded && layerState == LAYER_PLAYING && currentBoard &&
           currentBoard->_busyCount == 0 && !newTurnPending && !hasPiecesInFlight() && currentBoard->checkQuiet() &&
           !currentBoard->hasFallsAfterSettling();
}

MatchGameLayer::PlayState MatchGameLayer::getPlayState() const {
    if (GameState::_isEnded && level->isSuccess()) {
        return layerState == LAYER_BONUS && !GameState::_isBonusTime ? PLAY_WON : PLAY_BONUS;
    }
    if (failedReported && (level->remaining <= 0 || level->isEnded)) return PLAY_FAILED;
    return layerState < LAYER_PLAYING ? PLAY_INTRO : PLAY_RUNNING;
}
