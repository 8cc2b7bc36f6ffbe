#include "sim/SimScene.h"

#include "level/Level.h"
#include "pro/GameState.h"

namespace {

constexpr int kTopEffectDepth = 5;
constexpr float kFirstTargetIconX = 200.0f;
constexpr float kTargetIconSpacing = 110.0f;
constexpr float kCharacterX = 600.0f;
constexpr float kCharacterY = 260.0f;
constexpr float kMovesCounterX = 90.0f;

}  // namespace

SimScene::SimScene(Level* levelIn) : level(levelIn) {
    topEffectLayer = sugar::Node::create();
    addChild(topEffectLayer, kTopEffectDepth);
}

void SimScene::showLevelTaskDialog(Level*, std::function<void()> onClosed) {
    if (onClosed) onClosed();
}

// No overlay: a message step is dismissed at once, and a guided step is enforced by the board.
void SimScene::showTutorial(const TutorialInfo&, Board*) {}

void SimScene::hideTutorial() {}

// The out-of-moves offer (or the retry dialog) closes at once: no extra moves, the attempt is lost.
void SimScene::onGameFailed() {
    GameState::_isPaused = true;
    failed = true;
}

void SimScene::onStartBonusTime() {}

void SimScene::showCharacter(bool) {}

void SimScene::hideBottomBar() {}

sugar::Vec2 SimScene::getCharacterPos() const { return sugar::Vec2(kCharacterX, kCharacterY); }

void SimScene::onPlusBonusCoin(int count) {
    if (level) level->bonusCoins += count;
}

int SimScene::getPlayerTopLevel() const {
    if (topLevel >= 0) return topLevel;
    return level ? level->index : 0;
}

void SimScene::showFiveLeftEffect() {}

void SimScene::showBoosterHint(BoosterType) {}

void SimScene::onSelectBoosterCandy(CandySprite*) {}

sugar::Vec2 SimScene::getMovesCounterWorldPos() const { return sugar::Vec2(kMovesCounterX, kTopBarY); }

bool SimScene::getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const {
    if (!level || index < 0 || index >= level->getTargetCount()) return false;
    worldPos = sugar::Vec2(kFirstTargetIconX + kTargetIconSpacing * static_cast<float>(index), kTopBarY);
    size = sugar::Size(kTargetIconSize, kTargetIconSize);
    return true;
}
