// A headless GameSceneHost for tests that drive the real match game layer: dialogs close at
// once, the level-end calls do what the level scene does to the three game flags and the level,
// and every call is recorded so a test can see what the layer asked of its scene. Hooks let a
// test act at the moments the scene would (the skip button appears with bonus time).
// Header-only so that every test folder can use it.
#pragma once

#include <functional>
#include <vector>

#include "data/BoosterType.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "level/Level.h"
#include "level/TutorialInfo.h"
#include "play/GameSceneHost.h"
#include "pro/GameState.h"

namespace test_support {

class TestGamePlayScene : public GameSceneHost {
public:
    // The scene-wide effect layer goes into `scene` (the running scene of the headless driver).
    explicit TestGamePlayScene(sugar::Scene* scene) : _scene(scene) {
        _effectLayer = sugar::Node::create();
        if (_scene) _scene->addChild(_effectLayer, 5);
    }
    ~TestGamePlayScene() override { _effectLayer->removeFromParent(true); }
    TestGamePlayScene(const TestGamePlayScene&) = delete;
    TestGamePlayScene& operator=(const TestGamePlayScene&) = delete;

    void setLevel(Level* level) { _level = level; }

    // ---- Dialogs: closed at once.
    void showLevelTaskDialog(Level*, std::function<void()> onClosed) override {
        ++taskDialogs;
        if (onClosed) onClosed();
    }
    void showTutorial(const TutorialInfo& step, Board*) override { tutorials.push_back(&step); }
    void hideTutorial() override { ++tutorialHides; }

    // ---- Level end: as the level scene does.
    void onGameFailed() override {
        ++failures;
        GameState::_isPaused = true;
    }
    void onStartBonusTime() override {
        ++bonusStarts;
        characterShown = true;
        if (onBonusStart) onBonusStart();
    }
    void showCharacter(bool visible) override { characterShown = visible; }
    void hideBottomBar() override { bottomBarShown = false; }
    sugar::Vec2 getCharacterPos() const override { return characterPos; }
    void onPlusBonusCoin(int count) override {
        if (_level) _level->bonusCoins += count;
    }
    int getPlayerTopLevel() const override { return topLevel; }

    // ---- Turn feedback.
    void showFiveLeftEffect() override { ++fiveLeftEffects; }
    void showBoosterHint(BoosterType type) override { boosterHints.push_back(type); }
    void onSelectBoosterCandy(CandySprite* candy) override { selectedBoosterCandies.push_back(candy); }

    // ---- Places: a target bar across the top of the screen, one icon per target of the level.
    sugar::Vec2 getMovesCounterWorldPos() const override { return movesCounterPos; }
    sugar::Node* getTopEffectLayer() override { return _effectLayer.get(); }
    bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const override {
        if (!targetIcons || !_level || index < 0 || index >= _level->getTargetCount()) return false;
        worldPos = sugar::Vec2(200.0f + 100.0f * static_cast<float>(index), 1200.0f);
        size = sugar::Size(50.0f, 50.0f);
        return true;
    }

    // Settings.
    int topLevel = 0;
    bool targetIcons = true;  // false: pieces count for their targets at once instead of flying
    sugar::Vec2 characterPos{100.0f, 100.0f};
    sugar::Vec2 movesCounterPos{600.0f, 1200.0f};
    std::function<void()> onBonusStart;  // runs when bonus time starts, where the skip button shows

    // What the layer asked for.
    int taskDialogs = 0;
    std::vector<const TutorialInfo*> tutorials;
    int tutorialHides = 0;
    int failures = 0;
    int bonusStarts = 0;
    bool characterShown = false;
    bool bottomBarShown = true;
    int fiveLeftEffects = 0;
    std::vector<BoosterType> boosterHints;
    std::vector<CandySprite*> selectedBoosterCandies;

private:
    sugar::Scene* _scene = nullptr;
    Level* _level = nullptr;
    sugar::RefPtr<sugar::Node> _effectLayer;
};

}  // namespace test_support
