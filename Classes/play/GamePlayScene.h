// GamePlayScene: the screen of one level attempt. Around the match game layer it shows the top
// bar (level, moves, score and stars, targets), the booster bar with the four in-game boosters
// and the settings button, the bonus-time character and skip button, and it runs the flow to
// every dialog of a level: level task, pause, extra moves, win, lose, booster purchase and
// explanation. It owns the way out of the level (next level, retry, quit) and the booster flow,
// which charges a booster only once the board has taken its use.
#pragma once

#include <functional>

#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "play/BoosterItem.h"
#include "play/GameSceneHost.h"
#include "play/TargetBar.h"
#include "pro/LoadingScreen.h"
#include "pro/ScaledLayer.h"

namespace sugar {
class Event;
class LayerColor;
class Label;
class Scene;
}  // namespace sugar
namespace pro {
class Popup;
}

class MatchGameLayer;

class GamePlayScene : public pro::ScaledLayer, public GameSceneHost {
public:
    static constexpr int kPopupZ = 7;
    static constexpr int kBarsZ = 2;  // the top and booster bars, with the rest of the layout, over the board
    static constexpr int kBoosterSlots = 4;
    static constexpr int kRetriesBeforeRelief = 7;  // the level eases from the retry after this many
    static constexpr int kDefaultPopupSound = 31;

    enum BoosterStep : int {
        BOOSTER_IDLE = 0,
        BOOSTER_APPLY_AT_ONCE = 1,
        BOOSTER_FIRST_TARGET = 2,
        BOOSTER_SECOND_TARGET = 3,
    };

    // Where a level attempt leads when it ends: won (the level was passed) and toNextLevel (the
    // player chose to go on). The map screen registers here; without it the next level (or this
    // one again) starts in a new scene.
    using ExitHandler = std::function<void(bool won, bool toNextLevel)>;
    static void setExitHandler(ExitHandler handler);

    // A scene for the catalogue's current level; when there is none (its file was refused) the
    // scene shows a message instead and leaves through the exit handler.
    static sugar::RefPtr<sugar::Scene> createScene();
    // A scene for this level (not owned; it must outlive the scene), reset for a new attempt.
    static sugar::RefPtr<sugar::Scene> createScene(Level* level);
    // A scene that only says that level `levelIndex` could not be opened.
    static sugar::RefPtr<sugar::Scene> createRefusedLevelScene(int levelIndex);
    // The start of level `levelIndex` of the catalogue: its start dialog (OpenLevelDialog), whose
    // play button opens the level scene. Until the level map exists this is where an attempt
    // leads back to; a level whose file is refused gets the notice instead.
    static sugar::RefPtr<sugar::Scene> createLevelStartScene(int levelIndex);
    static sugar::RefPtr<GamePlayScene> create(Level* level);

    // The seed of the next attempt's generator. Each attempt takes the current value and moves it
    // on, so a run started from one seed (the driver's --seed) plays the same every time; the game
    // starts it from the clock.
    static void setNextAttemptSeed(unsigned seed) { _nextAttemptSeed = seed; }
    static unsigned takeAttemptSeed() { return _nextAttemptSeed++; }

    GamePlayScene();
    ~GamePlayScene() override;
    GamePlayScene(const GamePlayScene&) = delete;
    GamePlayScene& operator=(const GamePlayScene&) = delete;

    bool initWithLevel(Level* level);
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // ---- Scene operations.
    void startGame();
    void pauseGame(bool showDialog, bool pauseMusic);
    void resumeGame();
    void restartGame();
    void endGame(bool toNextLevel);
    void startNextLevel() { endGame(true); }
    // Shows the popup over the scene after effect `sound` (-1: the common pop sound).
    void showPopup(pro::Popup* popup, int sound);
    void showPauseDlg();
    void showWinDlg();
    void showOutOfMovesDlg();
    void showRetryDlg();
    // The warning that leaving ends the win streak; false when it cannot be shown.
    bool showStreakEndDlg(std::function<void()> onReturn, std::function<void()> onQuit);
    // The win-streak period runs, the player has a streak and this is the newest level.
    bool isWinStreakAtStake() const;
    void onKeyReleased(sugar::KeyCode key, sugar::Event* event);

    // ---- The booster flow.
    // A press on the item of `type` asking for the selection state `selected`; true when taken.
    bool onBoosterClick(BoosterType type, bool selected);
    void onStartBoosterUse();
    void useBooster();
    void onEndBoosterUse();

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
    sugar::Node* getTopEffectLayer() override;
    bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const override;

    // ---- Queries for the tests and the scripted driver.
    Level* getLevel() const { return level; }
    MatchGameLayer* getBoardLayer() const { return boardLayer.get(); }
    TargetBar& getTargetBar() { return targetBar; }
    BoosterItem& getBoosterItem(int slot) { return boosterItems[slot]; }
    BoosterType getActiveBooster() const { return activeBooster; }
    int getBoosterStep() const { return boosterStep; }
    bool isBoosterApplying() const { return boosterApplying; }
    bool isDimmed() const;
    int getFiveLeftEffects() const { return fiveLeftEffects; }
    bool isSkipped() const { return skipped; }
    sugar::Node* getRootLayout() const { return root; }

private:
    static unsigned _nextAttemptSeed;
    // The screen that follows this one, once the curtain has closed.
    void leaveNow(bool won, bool toNextLevel);
    LoadingScreen loadingCurtain;

    void buildBars();
    // Moves a bar of the layout into a wrapper that keeps it on a screen edge (addChildLayout).
    void anchorToEdge(sugar::Node* node, const sugar::Vec2& position, int verticalAnchor);
    void onSkip();
    // The pause dialog's quit and the out-of-moves dialog's give-up (GamePlaySceneQuit.cpp).
    void quitFlow();
    void giveUpFlow();
    void leave(bool won, bool toNextLevel);
    void removeListeners();

    Level* level = nullptr;
    TargetBar targetBar;
    BoosterItem boosterItems[kBoosterSlots];
    sugar::RefPtr<MatchGameLayer> boardLayer;
    sugar::Node* root = nullptr;  // the scene's layout
    sugar::Node* topBar = nullptr;
    sugar::Node* bottomBar = nullptr;
    sugar::Node* skipButton = nullptr;
    sugar::Node* character = nullptr;
    sugar::Label* coinLabel = nullptr;
    sugar::LayerColor* dimLayer = nullptr;
    sugar::RefPtr<sugar::Node> effectLayer;
    bool skipped = false;
    bool started = false;
    bool leaving = false;  // the scene is on its way out: nothing more starts
    bool characterShown = false;
    bool listening = false;  // the level's and the store's listeners point at this scene
    bool streakWarningOpen = false;  // the streak-end dialog is up: the game stays paused
    int fiveLeftEffects = 0;

    BoosterType activeBooster = BOOSTER_NONE;
    int boosterStep = BOOSTER_IDLE;
    bool boosterApplying = false;  // the board has taken the use and its effect runs
    CandySprite* boosterTarget1 = nullptr;
    CandySprite* boosterTarget2 = nullptr;
};
