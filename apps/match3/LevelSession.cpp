#include "desktop/LevelSession.h"

#include <charconv>

#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "level/Level.h"
#include "level/LevelFactory.h"
#include "play/DialogTools.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "pro/LevelManager.h"
#include "sim/SimLevelFile.h"

namespace {

// The level scene under a scene, if one runs there.
GamePlayScene* findGameScene(const sugar::Node* scene) {
    if (!scene) return nullptr;
    for (sugar::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<GamePlayScene*>(child)) return game;
    }
    return nullptr;
}

}  // namespace

int catalogueNumberOf(const std::string& levelArg) {
    int n = 0;
    const char* end = levelArg.data() + levelArg.size();
    auto [ptr, ec] = std::from_chars(levelArg.data(), end, n);
    return ec == std::errc() && ptr == end && n >= 1 ? n : 0;
}

std::string levelPathFor(const std::string& levelArg) {
    if (const int n = catalogueNumberOf(levelArg)) {
        return sugar::FileUtils::getInstance().fullPathForAsset("level/" + std::to_string(n) + ".txt");
    }
    return levelArg;
}

void loadCatalogue() {
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    if (manager->getLevelCount() > 0) return;
    manager->init(new LevelFactory(), "level/levels.txt");
    GameData::getInstance()->fixTopLevel(manager->getLevelCount());
}

std::unique_ptr<LevelSession> LevelSession::open(const std::string& levelArg, unsigned seed, std::string& error) {
    const std::string path = levelPathFor(levelArg);
    if (path.empty()) {
        error = "level " + levelArg + ": no asset folder found";
        return nullptr;
    }
    // The file is read and checked here, so that a bad one is a clear error with its place.
    SimLevelFile file;
    if (!loadSimLevelFile(path, file, error)) return nullptr;

    std::unique_ptr<LevelSession> s(new LevelSession());
    // Every attempt draws from its own generator, seeded from this sequence: (level, seed,
    // moves) replays; the engine's particle generator gets the same seed.
    GamePlayScene::setNextAttemptSeed(seed);
    sugar::seedRandom(seed);
    sugar::Director* director = sugar::Director::getInstance();
    if (const int n = catalogueNumberOf(levelArg)) {
        loadCatalogue();
        GamePlayScene::setExitHandler(nullptr);
        director->replaceScene(GamePlayScene::createLevelStartScene(n));
        return s;
    }
    s->fileLevel_ = std::make_unique<Level>();
    if (!s->fileLevel_->initWithLevelText(file.index, file.text, false)) {
        error = path + ": the level cannot be read";
        return nullptr;
    }
    // A level of its own file plays again when it ends, won or lost.
    Level* level = s->fileLevel_.get();
    GamePlayScene::setExitHandler([level](bool, bool) {
        sugar::Director::getInstance()->replaceScene(GamePlayScene::createScene(level));
    });
    director->replaceScene(GamePlayScene::createScene(level));
    return s;
}

LevelSession::~LevelSession() {
    GamePlayScene::setExitHandler(nullptr);
    // The level's scene goes with the next frame; a level of our own must outlive it, so the
    // running scene is replaced now and the pieces go back to their pools with it.
    sugar::Director* director = sugar::Director::getInstance();
    if (fileLevel_) {
        if (GamePlayScene* game = gameScene()) game->removeFromParent(true);
    }
    director->replaceScene(sugar::Scene::create());
}

GamePlayScene* LevelSession::gameScene() const {
    return findGameScene(sugar::Director::getInstance()->getRunningScene());
}

Level* LevelSession::level() const {
    if (GamePlayScene* game = gameScene()) return game->getLevel();
    if (fileLevel_) return fileLevel_.get();
    return dynamic_cast<Level*>(pro::LevelManager::getInstance()->getCurrentLevel());
}

MatchGameLayer* LevelSession::layer() const {
    GamePlayScene* game = gameScene();
    return game ? game->getBoardLayer() : nullptr;
}

std::string LevelSession::stateName() const {
    const MatchGameLayer* board = layer();
    if (!board) return "none";
    switch (board->getPlayState()) {
    case MatchGameLayer::PLAY_BONUS: return "bonus";
    case MatchGameLayer::PLAY_WON: return "won";
    case MatchGameLayer::PLAY_FAILED: return "failed";
    default: return "playing";
    }
}

bool LevelSession::isIdle() const {
    const sugar::Scene* running = sugar::Director::getInstance()->getRunningScene();
    if (running && !dialog_tools::openDialogNames(running).empty()) return true;
    const MatchGameLayer* board = layer();
    if (!board) return false;
    const auto state = board->getPlayState();
    return board->isWaitingForInput() || state == MatchGameLayer::PLAY_WON || state == MatchGameLayer::PLAY_FAILED;
}
