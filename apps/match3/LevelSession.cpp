#include "desktop/LevelSession.h"

#include <charconv>
#include <cstdlib>

#include "candy/SpawnManager.h"
#include "desktop/PlainLevelScene.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "level/Level.h"
#include "play/MatchGameLayer.h"
#include "pro/GameState.h"
#include "sim/SimLevelFile.h"

namespace {

void clearGameState() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

}  // namespace

std::string levelPathFor(const std::string& levelArg) {
    int n = 0;
    const char* end = levelArg.data() + levelArg.size();
    auto [ptr, ec] = std::from_chars(levelArg.data(), end, n);
    if (ec == std::errc() && ptr == end && n >= 1) {
        return sugar::FileUtils::getInstance().fullPathForAsset("level/" + std::to_string(n) + ".txt");
    }
    return levelArg;
}

std::unique_ptr<LevelSession> LevelSession::open(const std::string& levelArg, unsigned seed, std::string& error) {
    sugar::Scene* root = sugar::Director::getInstance()->getRunningScene();
    if (!root) {
        error = "no running scene";
        return nullptr;
    }
    const std::string path = levelPathFor(levelArg);
    SimLevelFile file;
    if (path.empty()) {
        error = "level " + levelArg + ": no asset folder found";
        return nullptr;
    }
    if (!loadSimLevelFile(path, file, error)) return nullptr;

    std::unique_ptr<LevelSession> s(new LevelSession());
    // Everything the attempt draws comes from the layer's own generator, seeded here, so
    // (level, seed, moves) replays; the engine's particle generator gets the same seed.
    sugar::seedRandom(seed);
    clearGameState();
    s->level_ = std::make_unique<Level>();
    if (!s->level_->initWithLevelText(file.index, file.text, false)) {
        error = path + ": the level cannot be read";
        return nullptr;
    }
    s->scene_ = sugar::make<PlainLevelScene>(s->level_.get());
    // As the level scene does: the game is held until the intro's dialog has closed.
    GameState::_isPaused = true;
    s->layer_ = MatchGameLayer::create(s->level_.get(), s->scene_.get(), seed);
    if (!s->layer_) {
        error = path + ": the level has no board to play";
        clearGameState();
        return nullptr;
    }
    s->layer_->setPosition(kLayerX, kLayerY);
    s->scene_->addChild(s->layer_);
    root->addChild(s->scene_);
    s->layer_->startLevel([] { clearGameState(); });
    return s;
}

LevelSession::~LevelSession() {
    // Nothing that flies in the scene may outlive the layer it reports to.
    if (scene_ && scene_->getTopEffectLayer()) scene_->getTopEffectLayer()->removeAllChildren();
    if (layer_) layer_->removeFromParent(true);
    layer_.reset();
    if (scene_) scene_->removeFromParent(true);
    scene_.reset();
    SpawnManager::getInstance()->releasePooledCandies();
    clearGameState();
}

std::string LevelSession::stateName() const {
    switch (layer_->getPlayState()) {
    case MatchGameLayer::PLAY_BONUS: return "bonus";
    case MatchGameLayer::PLAY_WON: return "won";
    case MatchGameLayer::PLAY_FAILED: return "failed";
    default: return "playing";
    }
}

bool LevelSession::isIdle() const {
    const auto state = layer_->getPlayState();
    return layer_->isWaitingForInput() || state == MatchGameLayer::PLAY_WON || state == MatchGameLayer::PLAY_FAILED;
}
