#include "sim/SimSession.h"

#include <cstdlib>
#include <fstream>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "level/Level.h"
#include "level/LevelFileLimits.h"
#include "level/LevelParser.h"
#include "play/GameState.h"
#include "play/MatchGameLayer.h"
#include "sim/SimScene.h"

namespace {

// The real scene places the board layer at the centre of the 720 x 1280 design screen.
constexpr float kLayerX = 360.0f;
constexpr float kLayerY = 640.0f;
constexpr int kTouchId = 0;

// "12.txt" -> 12; any other name -> 1.
int levelNumberOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() < 5 || name.size() > 10 || name.compare(name.size() - 4, 4, ".txt") != 0) return 1;
    int number = 0;
    for (std::size_t i = 0; i + 4 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 1;
        number = number * 10 + (name[i] - '0');
    }
    return number > 0 ? number : 1;
}

// Every piece waiting in the pools is deleted, so that the next attempt in this process
// starts from the same state as the first one (the pools hold the only reference).
void drainCandyPools() {
    SpawnManager* pool = SpawnManager::getInstance();
    for (int type = 1; type < kCandyTypeCount; ++type) {
        CandyKind kind;
        kind.type = static_cast<CandyType>(type);
        while (pool->getPooledCandyCount(kind.type) > 0) {
            CandySprite* candy = pool->spawnCandySprite(kind, nullptr);
            if (!candy) break;
            candy->release();
        }
    }
}

void clearGameState() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

}  // namespace

bool loadSimLevelFile(const std::string& path, SimLevelFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the level file";
        return false;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > LevelFileLimits::kMaxFileBytes) {
            error = path + ": the file is larger than 4 MiB; not a level file";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": cannot read the level file";
        return false;
    }
    const LevelParseResult parsed = parseLevelText(text);
    if (!parsed.isLoadable()) {
        int errors = 0;
        std::string first = "the level cannot be read";
        for (const LevelProblem& p : parsed.problems) {
            if (!p.isError()) continue;
            if (errors++ == 0) first = p.toString();
        }
        error = path + ": " + first;
        if (errors > 1) error += " (and " + std::to_string(errors - 1) + " more)";
        return false;
    }
    if (parsed.info->getBoardCount() < 1) {
        error = path + ": boards: the level has no board to play";
        return false;
    }
    out.path = path;
    out.text = std::move(text);
    out.index = levelNumberOf(path);
    return true;
}

SimSession::SimSession() = default;

SimSession::~SimSession() {
    // Nothing that flies in the scene may outlive the layer it reports to.
    if (scene && scene->getTopEffectLayer()) scene->getTopEffectLayer()->removeAllChildren();
    if (layer) layer->removeFromParent(true);
    layer.reset();
    if (scene) scene->removeFromParent(true);
    scene.reset();
    driver.reset();  // resets the director: every scene and node of the attempt goes
    drainCandyPools();
    clearGameState();
}

std::unique_ptr<SimSession> SimSession::start(const SimLevelFile& file, unsigned seed, std::string& error) {
    std::unique_ptr<SimSession> session(new SimSession());
    // Everything the attempt draws comes after this point: the initial colours, the new
    // pieces, the reshuffles, the bonus time.
    std::srand(seed);
    sugar::seedRandom(seed);
    if (!session->build(file, error)) return nullptr;
    session->settle();
    return session;
}

bool SimSession::build(const SimLevelFile& file, std::string& error) {
    clearGameState();
    driver = std::make_unique<sugar::HeadlessDriver>();
    sugar::Scene* root = driver->runScene();
    levelPtr = std::make_unique<Level>();
    if (!levelPtr->initWithLevelText(file.index, file.text, false)) {
        error = file.path + ": the level cannot be read";
        return false;
    }
    scene = sugar::make<SimScene>(levelPtr.get());
    // As the level scene does: the game is held until the intro's dialog has closed.
    GameState::_isPaused = true;
    layer = MatchGameLayer::create(levelPtr.get(), scene.get());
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

void SimSession::settle() {
    const bool settled = driver->runUntil(
        [this] { return layer->isWaitingForInput() || stateOfLayer() != SimPlayState::PLAYING; }, kSettleLimitSeconds);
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
    settle();
    return accepted;
}

void SimSession::runOn() {
    if (playState != SimPlayState::PLAYING) return;
    driver->step(1);
    settle();
}

bool SimSession::finishBonusTime() {
    if (playState != SimPlayState::WON) return false;
    const bool ended =
        driver->runUntil([this] { return layer->getPlayState() == MatchGameLayer::PLAY_WON; }, kSettleLimitSeconds);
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

Board* SimSession::currentBoard() const { return layer ? layer->getCurrentBoard() : nullptr; }

int SimSession::movesLeft() const { return levelPtr->remaining; }

int SimSession::stars() const { return levelPtr->getStar(); }

uint64_t SimSession::frames() const { return driver ? driver->frames() : 0; }
