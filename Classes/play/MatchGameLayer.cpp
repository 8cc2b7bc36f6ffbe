// MatchGameLayer: construction, the node tree and the scale of a level, the per-frame turn
// cycle, the turn hooks, boosters, coordinates and the queries of the simulator.
#include "play/MatchGameLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySource.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Label.h"
#include "level/Level.h"
#include "play/GameSceneHost.h"
#include "pro/GameState.h"

namespace {

// Board scale by the largest row count and the largest column count of the level's boards:
// small boards are shown larger, the full 10 x 9 board just fits the screen.
constexpr float kRowScale[] = {0.0f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.03f, 1.01f};
constexpr float kColScale[] = {0.0f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f, 1.25f, 1.1f, 1.05f, 1.03f};
constexpr int kRowScaleCount = static_cast<int>(sizeof(kRowScale) / sizeof(kRowScale[0]));
constexpr int kColScaleCount = static_cast<int>(sizeof(kColScale) / sizeof(kColScale[0]));
constexpr float kCandyScaleFactor = 1.04f;

constexpr int kFiveMovesLeft = 5;
constexpr int kBoosterHintBelowMoves = 4;

// Depths inside boardRoot, bottom to top.
enum BoardRootDepth : int {
    Z_STENCIL = 0,
    Z_GROUND = 1,
    Z_BOTTOM = 2,
    Z_BOARD_A = 3,
    Z_BELOW_EFFECT = 4,
    Z_CANDY = 5,
    Z_TOP = 6,
    Z_BOARD_B = 7,
    Z_EFFECT = 8,
    Z_SCORE_LABEL = 9,
};
// Depths inside the layer.
constexpr int Z_BOARD_ROOT = 0;
constexpr int Z_TOP_NODE = 5;
constexpr int Z_STATIC_EFFECT = 10;

float scaleFor(const float* table, int count, int n) { return table[std::clamp(n, 0, count - 1)]; }

}  // namespace

sugar::RefPtr<MatchGameLayer> MatchGameLayer::create(Level* level, GameSceneHost* scene) {
    sugar::RefPtr<MatchGameLayer> layer = sugar::make<MatchGameLayer>();
    if (!layer->initWithLevel(level, scene)) return nullptr;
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
    if (scoreLabelLayer) {
        const std::vector<sugar::Node*> labels(scoreLabelLayer->getChildren());
        for (sugar::Node* node : labels) {
            if (auto* label = dynamic_cast<sugar::Label*>(node)) spawnManager->returnScoreLabel(label);
        }
    }
    for (CandySource* source : sources) delete source;
    sources.clear();
    for (Board* board : boards) {
        for (auto& row : board->_cells) {
            for (Cell* cell : row) {
                if (cell) cell->_source = nullptr;
            }
        }
        delete board;
    }
    boards.clear();
}

bool MatchGameLayer::initWithLevel(Level* levelIn, GameSceneHost* sceneIn) {
    if (!levelIn || levelIn->getBoardCount() < 1) return false;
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
    boardRoot = sugar::Node::create();
    addChild(boardRoot, Z_BOARD_ROOT);
    stencilLayer = sugar::Node::create();
    boardRoot->addChild(stencilLayer, Z_STENCIL);

    // The four piece layers show only inside the cells: a piece entering from above the board
    // is not drawn until it reaches a cell.
    const auto clippedLayer = [this](int z) {
        sugar::RefPtr<sugar::ClippingNode> clip = sugar::ClippingNode::create(stencilLayer);
        sugar::RefPtr<sugar::Node> layer = sugar::Node::create();
        clip->addChild(layer);
        boardRoot->addChild(clip, z);
        return layer;
    };
    const auto plainLayer = [this](int z) {
        sugar::RefPtr<sugar::Node> layer = sugar::Node::create();
        boardRoot->addChild(layer, z);
        return layer;
    };
    groundLayer = clippedLayer(Z_GROUND);
    bottomLayer = clippedLayer(Z_BOTTOM);
    boardLayerA = plainLayer(Z_BOARD_A);
    belowEffectLayer = plainLayer(Z_BELOW_EFFECT);
    candyLayer = clippedLayer(Z_CANDY);
    topLayer = clippedLayer(Z_TOP);
    boardLayerB = plainLayer(Z_BOARD_B);
    effectLayer = plainLayer(Z_EFFECT);
    scoreLabelLayer = plainLayer(Z_SCORE_LABEL);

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
    boardScale = std::min(scaleFor(kRowScale, kRowScaleCount, rows), scaleFor(kColScale, kColScaleCount, cols));
    candyScale = boardScale * kCandyScaleFactor;
    cellSize = sugar::Size(gMatchDefCellSize * boardScale, gMatchDefCellSize * boardScale);
    origin = sugar::Vec2::ZERO;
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
    boardRoot->setPosition(-getBoardCenterPos(currentBoard));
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
    for (CandySource* source : sources) source->update(dt);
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

    if (!level->usesMoves) {
        secondTimer += dt;
        if (secondTimer >= 1.0f) {
            secondTimer -= 1.0f;
            level->onTick();
        }
    }

    if (board->_busyCount != 0) return;
    if (board->explodeCandies() || board->dropCandies() || board->onUpdate()) {
        hintTimer = 0.0f;
        gravityTimer = 0.0f;
        return;
    }
    if (hasPiecesInFlight() || !board->checkQuiet() || board->onQuiet() || checkGameEnd()) return;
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
    if (level->remaining == kFiveMovesLeft && scene) scene->showFiveLeftEffect();
    if (currentBoard) currentBoard->onNewTurnStart();
    showTutorial();
    if (level->remaining < kBoosterHintBelowMoves) showBoosterHint();
    newTurnPending = false;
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
           board->_busyCount == 0 && checkQuiet() && !boosterActive;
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
    const Board* b = board ? board : currentBoard;
    const float boardIndex = b ? static_cast<float>(std::max(0, b->index)) : 0.0f;
    return sugar::Vec2(origin.x + cellSize.width * col,
                       origin.y - cellSize.height * (row + static_cast<float>(kBoardRowStride) * boardIndex));
}

sugar::Vec2 MatchGameLayer::getBoardCenterPos(const Board* board) const {
    const Board* b = board ? board : currentBoard;
    if (!b) return origin;
    const float row = static_cast<float>(b->minRow) + static_cast<float>(b->rowCount - 1) * 0.5f;
    const float col = static_cast<float>(b->minCol) + static_cast<float>(b->colCount - 1) * 0.5f;
    return getCellPos(b, row, col);
}

sugar::Vec2 MatchGameLayer::getCellWorldPos(const Board* board, const pro::IntVec2& pos) const {
    return stencilLayer->convertToWorldSpace(getCellPos(board, static_cast<float>(pos.x), static_cast<float>(pos.y)));
}

pro::IntVec2 MatchGameLayer::fromPointToPos(const sugar::Vec2& point) const {
    const int row = static_cast<int>(std::floor((origin.y - point.y) / cellSize.height + 0.5f));
    const int col = static_cast<int>(std::floor((point.x - origin.x) / cellSize.width + 0.5f));
    return pro::IntVec2(row, col);
}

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
           currentBoard->_busyCount == 0 && !newTurnPending && !hasPiecesInFlight() && currentBoard->checkQuiet();
}

MatchGameLayer::PlayState MatchGameLayer::getPlayState() const {
    if (GameState::_isEnded && level->isSuccess()) {
        return layerState == LAYER_BONUS && !GameState::_isBonusTime ? PLAY_WON : PLAY_BONUS;
    }
    if (failedReported && (level->remaining <= 0 || level->isEnded)) return PLAY_FAILED;
    return layerState < LAYER_PLAYING ? PLAY_INTRO : PLAY_RUNNING;
}
