// The level scene as the headless simulator plays it: it hosts the real match game layer and
// answers the layer's calls the way a player who never waits would: every dialog closes at once,
// extra moves are never bought, bonus time is never skipped. It records what the simulator
// reports (failed, bonus coins) and keeps no user interface.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "play/GameSceneHost.h"

class Level;
class MatchGameLayer;

class SimScene : public sugar::Layer, public GameSceneHost {
public:
    // Screen places the real scene's layout gives the top bar; only the directions of
    // flights depend on them, not their durations.
    static constexpr float kTopBarY = 1180.0f;    // design units
    static constexpr float kTargetIconSize = 60.0f;

    explicit SimScene(Level* level);

    // The newest level the player has reached; the level's own number unless set.
    void setPlayerTopLevel(int level) { topLevel = level; }
    bool hasFailed() const { return failed; }

    // ---- GameSceneHost.
    void showLevelTaskDialog(Level* level, std::function<void()> onClosed) override;
    void showTutorial(const TutorialInfo& step, Board* board) override;
    void hideTutorial() override;
    void onGameFailed() override;
    void onStartBonusTime() override;
    void showCharacter(bool visible) override;
    void hideBottomBar() override;
    sugar::Vec2 getCharacterPos() const override;
    void onPlusBonusCoin(int count) override;
    int getPlayerTopLevel() const override;
    void showFiveLeftEffect() override;
    void showBoosterHint(BoosterType type) override;
    void onSelectBoosterCandy(CandySprite* candy) override;
    sugar::Vec2 getMovesCounterWorldPos() const override;
    sugar::Node* getTopEffectLayer() override { return topEffectLayer.get(); }
    bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const override;

private:
    Level* level = nullptr;  // not owned
    int topLevel = -1;       // -1: the level's own number
    bool failed = false;
    sugar::RefPtr<sugar::Node> topEffectLayer;
};
