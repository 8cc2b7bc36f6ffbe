// The level scene: creation, layout and bars, the start of play, the level-end flow and its
// dialogs, restart and leaving. The booster flow is in GamePlaySceneBoosters.cpp.
#include "play/GamePlayScene.h"

#include "pro/SoundManager.h"

#include <cmath>
#include <string>

#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Scene.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "level/Level.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "play/BoosterExplainDialog.h"
#include "play/DialogTools.h"
#include "play/GameLoseDialog.h"
#include "play/GamePauseDialog.h"
#include "play/GameWinDialog.h"
#include "play/LevelTaskDialog.h"
#include "play/MatchGameLayer.h"
#include "play/MessageDialog.h"
#include "play/OpenLevelDialog.h"
#include "play/OutOfMoveDialog.h"
#include "play/ShopRoutes.h"
#include "play/Texts.h"
#include "play/TouchTrail.h"
#include "play/TutorialDialog.h"
#include "pro/GameState.h"
#include "pro/LevelManager.h"
#include "pro/SoundEffects.h"
#include "pro/UITools.h"
#include "pro/Util.h"

namespace {

constexpr int kClickSound = 26;
constexpr int kFiveLeftSound = 29;
constexpr int kWinSound = 32;
constexpr int kLoseSound = 34;
constexpr int kTouchTrailZ = 9999;

// Shared by all level scenes. While it is empty, leaveNow and the refused-level notice find their
// own way out through the scene stack.
GamePlayScene::ExitHandler gExitHandler;

// The start dialog of the level over `scene`; closed without playing, it opens again, since
// there is no screen below it to return to.
void showStartDialog(sugar::Scene* scene, Level* level) {
    sugar::RefPtr<OpenLevelDialog> dialog = OpenLevelDialog::createWithLevel(level);
    if (!dialog) return;
    // Both handlers outlive this call and must see the same flag, so it is shared. Play sets it
    // before replacing the scene, so a close that follows does not open the dialog again.
    auto played = std::make_shared<bool>(false);
    dialog->setOnPlayListener([level, played] {
        *played = true;
        sugar::Director::getInstance()->replaceScene(GamePlayScene::createScene(level));
    });
    dialog->onCloseHandler = [scene, level, played] {
        if (!*played) showStartDialog(scene, level);
    };
    pro::playEffect(GamePlayScene::kDefaultPopupSound);
    dialog->show(scene, GamePlayScene::kPopupZ);
}

bool isBackKey(sugar::KeyCode key) {
    return key == sugar::KeyCode::Back || key == sugar::KeyCode::Escape || key == sugar::KeyCode::Backspace;
}

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

void GamePlayScene::setExitHandler(ExitHandler handler) { gExitHandler = std::move(handler); }

unsigned GamePlayScene::_nextAttemptSeed = 1;

sugar::RefPtr<sugar::Scene> GamePlayScene::createScene() {
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    // The cast gives null both for no current level and for one of another class; either way the
    // notice without a level number is shown.
    auto* level = dynamic_cast<Level*>(manager->getCurrentLevel());
    if (!level) return createRefusedLevelScene(0);
    return createScene(level);
}

sugar::RefPtr<sugar::Scene> GamePlayScene::createScene(Level* level) {
    sugar::RefPtr<GamePlayScene> layer = level ? create(level) : nullptr;
    // Null here means that initWithLevel refused, for example because the layout or the board
    // layer could not be made. The player then gets the notice instead of an empty scene.
    if (!layer) return createRefusedLevelScene(level ? level->index : 0);
    sugar::RefPtr<sugar::Scene> scene = sugar::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The scene holds just the start dialog; the game layer is created when the player presses play.
// The level becomes the manager's current one first, and an index the manager rejects leads to the
// notice.
sugar::RefPtr<sugar::Scene> GamePlayScene::createLevelStartScene(int levelIndex) {
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    Level* level = manager->setCurrentLevel(levelIndex) ? dynamic_cast<Level*>(manager->getCurrentLevel()) : nullptr;
    if (!level) return createRefusedLevelScene(levelIndex);
    sugar::RefPtr<sugar::Scene> scene = sugar::Scene::create();
    showStartDialog(scene.get(), level);
    return scene;
}

sugar::RefPtr<sugar::Scene> GamePlayScene::createRefusedLevelScene(int levelIndex) {
    sugar::RefPtr<sugar::Scene> scene = sugar::Scene::create();
    const std::string text = levelIndex > 0
                                 ? tr("Level ") + std::to_string(levelIndex) + tr(" could not be opened. Please try again later.")
                                 : tr("This level could not be opened. Please try again later.");
    sugar::RefPtr<MessageDialog> message = MessageDialog::createWithText(text);
    if (message) {
        // Whatever closes the notice leads back, as a lost attempt would.
        message->onCloseHandler = [levelIndex] {
            // With no exit handler and a single scene, closing the notice for level 12 tries level
            // 11. If that is refused too, its own notice leads to 10, and so on down to level 1,
            // where the notice repeats. Index 0, for an unknown level, repeats it as well.
            sugar::Director* director = sugar::Director::getInstance();
            if (gExitHandler) gExitHandler(false, false);
            else if (director->getSceneStackSize() > 1) director->popScene();
            // Nothing below: back to the level before, or the notice again for the first level.
            else if (levelIndex > 1) director->replaceScene(createLevelStartScene(levelIndex - 1));
            else director->replaceScene(createRefusedLevelScene(levelIndex));
        };
        message->show(scene.get(), kPopupZ);
    }
    return scene;
}

sugar::RefPtr<GamePlayScene> GamePlayScene::create(Level* level) {
    auto scene = sugar::make<GamePlayScene>();
    if (!scene->initWithLevel(level)) return nullptr;
    return scene;
}

GamePlayScene::GamePlayScene() = default;

// The level and GameData hold callbacks that capture this scene, so they must be cleared before it
// goes. The level has to be alive at this point if the listeners are still registered.
GamePlayScene::~GamePlayScene() { removeListeners(); }

bool GamePlayScene::initWithLevel(Level* levelIn) {
    if (!levelIn || !pro::ScaledLayer::init()) return false;
    level = levelIn;
    // The game stays paused while the scene is built and the intro runs; startGame lifts the
    // pause.
    GameState::_isPaused = true;
    // A restart hands the same Level object to the next scene, so what the last attempt left in it
    // has to be reset here.
    level->reset();

    GameData* data = GameData::getInstance();
    if (!level->isChallenge) {
        // Every attempt at the newest level counts; after enough of them the level eases.
        if (level->index == data->getTopLevel()) {
            data->plusTopLevelRetryCount();
            // The count goes up before it is compared, and the limit itself is not enough: with a
            // limit of 3, a count of 4 would be the first to ease the level. This comes before the
            // board layer is created, so the board is made from the adjusted level.
            if (data->topLevelRetryCount > kRetriesBeforeRelief) level->adjustDifficulty(data->topLevelRetryCount);
        }
        HostBridge::sendUMEvent(level->index, 0);
        FirebaseAnalyticsHelper::logLevelStart(level->index);
    }

    sugar::RefPtr<sugar::LayoutNode> layout = sugar::LayoutNode::create("dialog/GameScene.csb");
    if (!layout) return false;
    // The layout and the board layer are both made before either is added, so a failure of one
    // leaves no half-built tree behind.
    boardLayer = MatchGameLayer::create(level, this, takeAttemptSeed());
    if (!boardLayer) return false;
    root = layout.get();
    addChild(layout, 2);
    loadingCurtain.init(this, LoadingScreen::Z_ORDER);
    // The background goes under the board; the rest of the layout (the bars) stays above it.
    if (sugar::Node* bg = root->getChildByName("bg")) {
        // The scene stacks the background at 0, the dim layer and the board at 1, the layout at 2
        // and the effects at 5. Left inside the layout, the background would be drawn above the
        // board.
        pro::Util::changeParent(bg, this);
        bg->setLocalZOrder(0);
    }

    auto dim = sugar::LayerColor::create(sugar::Color4B(0, 0, 0, 150), sugar::Director::DESIGN_WIDTH,
                                         sugar::Director::DESIGN_HEIGHT);
    dim->setVisible(false);
    dimLayer = dim.get();
    addChild(dim, 1);

    // The board sits in the middle of what the banner leaves free; the booster bar rises above it.
    const int banner = static_cast<int>(HostBridge::getBannerInScreenRate() * sugar::Director::DESIGN_HEIGHT);
    // Half of the banner's height is added to the middle of the screen: a banner of 100 units puts
    // the board's centre at y 690.
    boardLayer->setPosition(360.0f, 640.0f + static_cast<float>(banner) / 2.0f);
    addChild(boardLayer, 1);

    effectLayer = sugar::Node::create();
    addChild(effectLayer, 5);

    topBar = sugar::findChildByNameRecursive(root, "top_bar");
    bottomBar = sugar::findChildByNameRecursive(root, "bottom_bar");
    // On a screen taller (or wider) than the design's 9:16 the bars keep their shape and stay on
    // the top and bottom edges, each at its place in the layout; the booster bar's holder is
    // raised above the banner first.
    if (topBar) anchorToEdge(topBar, topBar->getPosition(), pro::V_ANCHOR_TOP);
    if (bottomBar) {
        sugar::Vec2 at = bottomBar->getPosition();
        sugar::Node* holder = bottomBar->getParent();
        if (holder && holder != root) {
            holder->setPositionY(static_cast<float>(banner) + 10.0f);
            // The bar's position counts from its holder, but the bar is about to leave it, so the
            // holder's position is added. With a banner of 100 the holder goes to 110, and a bar
            // at 50 inside it ends at 160. The holder must be raised before this sum.
            at += holder->getPosition();
        }
        anchorToEdge(bottomBar, at, pro::V_ANCHOR_BOTTOM);
    }
    // The skip button, character and coin count may be missing from the layout, so later code
    // tests them before use. They stay hidden until bonus time or the first bonus coin.
    skipButton = sugar::findChildByNameRecursive(root, "btn_skip");
    if (skipButton) skipButton->setVisible(false);
    character = sugar::findChildByNameRecursive(root, "Node_1");
    if (character) character->setVisible(false);
    coinLabel = sugar::findChildByNameRecursive<sugar::Label>(root, "lbl_coin");
    if (coinLabel) coinLabel->setVisible(false);
    // Bonus time's skip button, character and coin count keep their shape above the bottom edge
    // where the booster bar was.
    for (sugar::Node* node : {skipButton, character, static_cast<sugar::Node*>(coinLabel)}) {
        if (node) anchorToEdge(node, node->getPosition(), pro::V_ANCHOR_BOTTOM);
    }
    // Comes last because it needs the bars, the skip button and the board layer found or made
    // above.
    buildBars();
    return true;
}

// Takes the node out of the layout and hangs it on the scene itself, fitted and tied to a screen
// edge. The position is passed separately because a node from a nested holder needs one that has
// already been converted. From then on a search below `root` no longer finds the node.
void GamePlayScene::anchorToEdge(sugar::Node* node, const sugar::Vec2& position, int verticalAnchor) {
    sugar::RefPtr<sugar::Node> keep(node);  // the layout's reference goes with the move
    node->removeFromParent(false);
    addChildLayout(node, pro::SCALE_FIT, position, verticalAnchor, pro::H_ANCHOR_NONE, kBarsZ);
}

void GamePlayScene::buildBars() {
    targetBar.initWithLevel(level, topBar);
    // Connects the level's changes to the bar. These callbacks capture this scene, so whatever is
    // set here must also be cleared in removeListeners.
    level->onTargetChanged = [this](int index, int count) {
        targetBar.updateTarget(index, count);
        level->set_remainTarget(index, count);
    };
    level->onMovesChanged = [this](int remaining) {
        targetBar.updateMoveTime();
        const int hintBelow = level->usesMoves ? MatchGameLayer::kBoosterHintBelowMoves
                                               : MatchGameLayer::kBoosterHintBelowSeconds;
        // The limit counts moves or seconds, depending on the level. This passes BOOSTER_NONE when
        // the remaining amount is at the limit or above it, as after extra moves; below the limit
        // nothing is done here.
        if (remaining >= hintBelow) showBoosterHint(BOOSTER_NONE);
    };
    level->onScoreChanged = [this](int score) { targetBar.updateScore(score); };

    BoosterManager* boosters = BoosterManager::getInstance();
    GameData* data = GameData::getInstance();
    for (int i = 0; i < kBoosterSlots; ++i) {
        const BoosterType type = boosters->getInGameItemType(i);
        BoosterItem& item = boosterItems[i];
        // Slot 0 uses the node "booster1", slot 1 "booster2". Without the bar or the node the item
        // gets null, which it accepts, and then shows nothing.
        item.initWithType(type, bottomBar ? sugar::findChildByNameRecursive(bottomBar, "booster" + std::to_string(i + 1))
                                          : nullptr);
        item.canUse = [this](BoosterType t) { return boardLayer && boardLayer->canUseBooster(t); };
        item.onClick = [this](BoosterType t, bool selected) { return onBoosterClick(t, selected); };
        // The listener refers to an element of the scene's own array, so it must be removed before
        // the scene is gone.
        data->setBoosterListener(type, [&item] { item.refresh(); });
    }
    listening = true;
    // Searched from the scene and not from the layout, because the bars were moved out of the
    // layout when they were anchored. The press does nothing while the game is paused.
    dialog_tools::bindButton(this, "btn_setting", [this] {
        if (!GameState::_isPaused) pauseGame(true, true);
    });
    if (auto* skip = dynamic_cast<sugar::Widget*>(skipButton)) {
        skip->addClickEventListener([this](sugar::Ref*) { onSkip(); });
    }
}

void GamePlayScene::removeListeners() {
    // Once only: a scene replaced by a new one for the same level goes away after the new one
    // has registered its own listeners, which must stay.
    if (!listening) return;
    // restartGame, endGame, leave and the destructor come through here, some of them for the same
    // scene. Clearing the flag makes the later calls do nothing.
    listening = false;
    GameData* data = GameData::getInstance();
    for (BoosterItem& item : boosterItems) {
        if (item.getType() != BOOSTER_NONE) data->setBoosterListener(item.getType(), nullptr);
    }
    if (level) {
        level->onTargetChanged = nullptr;
        level->onScoreChanged = nullptr;
        level->onMovesChanged = nullptr;
    }
}

void GamePlayScene::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    // Entering can happen again for the same scene, but the key listener, the touch trail and the
    // level's start must be set up once.
    if (started) return;
    started = true;
    auto keys = sugar::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](sugar::KeyCode key, sugar::Event* event) { onKeyReleased(key, event); };
    sugar::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    processTouchScreen(this, kTouchTrailZ);
    if (level->index > 2) HostBridge::showBanner();
    // The level's music (track 1, the play loop), and the curtain the last screen closed opens.
    pro::SoundManager::playBgMusic(1);
    loadingCurtain.open(nullptr);
    // The board plays its intro first and calls startGame when it is ready. Until then update() is
    // not scheduled and the game stays paused.
    boardLayer->startLevel([this] { startGame(); });
}

void GamePlayScene::startGame() {
    // These flags are static and outlive a scene, so they may still carry the end of the last
    // level. They are reset before update() is scheduled, which would otherwise take an old
    // _isEnded for the end of this level.
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
    scheduleUpdate();
}

void GamePlayScene::update(float) {
    // Polled each frame: the end is handled once _isEnded is set and neither a pause nor bonus
    // time holds it back. Dialogs use the pause flag to delay this step, and clearing it lets the
    // result be handled.
    if (leaving || !GameState::_isEnded || GameState::_isPaused || GameState::_isBonusTime) return;
    if (!level->isSuccess()) {
        endGame(false);
        return;
    }
    GameData* data = GameData::getInstance();
    // The pass is recorded before the win dialog appears, so it does not depend on how the player
    // leaves that dialog.
    if (level->isChallenge) data->onChallengeLevelPass(level->getChallengeIndex());
    else data->onLevelPass(level->index, level->score, level->getStar());
    // Paused from here on, so the pass is recorded once.
    pauseGame(false, false);
    showWinDlg();
}

// ---- Pause -------------------------------------------------------------------------------

void GamePlayScene::pauseGame(bool showDialog, bool) {
    GameState::_isPaused = true;
    if (showDialog) showPauseDlg();
}

void GamePlayScene::resumeGame() {
    if (GameState::_isPaused) GameState::_isPaused = false;
}

void GamePlayScene::showPopup(pro::Popup* popup, int sound) {
    if (!popup) return;
    // A negative sound number means the default popup sound; 0 is passed on as a real number.
    pro::playEffect(sound < 0 ? kDefaultPopupSound : sound);
    popup->show(this, kPopupZ);
}

void GamePlayScene::showPauseDlg() {
    sugar::RefPtr<GamePauseDialog> dialog = GamePauseDialog::create();
    if (!dialog) {
        resumeGame();  // no dialog to leave the pause with: the game goes on
        return;
    }
    // Closed on its way to the streak warning, the game stays paused.
    dialog->onCloseHandler = [this] {
        if (!streakWarningOpen) resumeGame();
    };
    // Continue both closes the dialog and calls this listener, so the game may be resumed twice;
    // the second time changes nothing.
    dialog->setOnRetryListener([this] { resumeGame(); });
    dialog->setOnQuitListener([this] { quitFlow(); });
    showPopup(dialog.get(), -1);
}

void GamePlayScene::onKeyReleased(sugar::KeyCode key, sugar::Event* event) {
    if (isBackKey(key)) {
        // With no booster in use, Back resumes a paused game or opens the pause dialog in a
        // running one. While a booster is in use, Back ends that use in the step
        // BOOSTER_APPLY_AT_ONCE and has no effect in the other steps.
        if (activeBooster == BOOSTER_NONE) {
            if (GameState::_isPaused) resumeGame();
            else if (!GameState::_isEnded) pauseGame(true, true);
        } else if (boosterStep == BOOSTER_APPLY_AT_ONCE) {
            onEndBoosterUse();
        }
    } else if (key == sugar::KeyCode::Digit3) {
        // Developer keys, to reach the end of a level quickly: 4 moves left, none left, won.
        level->remaining = 4;
        // The field was written directly, without going through the level's moves callback, so the
        // bar is refreshed by hand.
        targetBar.updateMoveTime();
    } else if (key == sugar::KeyCode::Digit1) {
        level->remaining = 0;
        targetBar.updateMoveTime();
    } else if (key == sugar::KeyCode::Digit0) {
        level->forceSuccess = true;
    }
    // The event stops here whatever the key was, even one that this scene does not use.
    if (event) event->stopPropagation();
}

// ---- Level end ---------------------------------------------------------------------------

void GamePlayScene::onGameFailed() {
    GameState::_isPaused = true;
    // A level already marked as ended goes straight to the lose dialog. Otherwise the player is
    // offered more moves first, and accepting them clears the mark.
    if (level->isEnded) showRetryDlg();
    else showOutOfMovesDlg();
}

void GamePlayScene::showOutOfMovesDlg() {
    // A continue already taken hides the video offer without asking the host.
    const bool video = level->continueCount == 0 && HostBridge::hasRewardVideoAds();
    sugar::RefPtr<OutOfMoveDialog> dialog = OutOfMoveDialog::create(video, !level->usesMoves);
    if (!dialog) {
        // Each missing dialog falls back to the next step: no offer leads to the lose dialog, and
        // no lose dialog leads to the plain loss.
        showRetryDlg();
        return;
    }
    dialog->setOnContinueListener([this](int moves) {
        // Counting the continue first means that the next out-of-moves dialog comes without the
        // video offer. The added moves and the cleared mark then let the level go on once the
        // pause is lifted.
        ++level->continueCount;
        level->incRemainMove(moves);
        level->isEnded = false;
        GameState::_isPaused = false;
    });
    dialog->setOnQuitListener([this] { giveUpFlow(); });
    showPopup(dialog.get(), kDefaultPopupSound);
}

void GamePlayScene::showRetryDlg() {
    sugar::RefPtr<GameLoseDialog> dialog = GameLoseDialog::createWithLevel(level);
    // The second argument tells the stage: 0 is sent when an attempt starts, 1 on the win and 2
    // here. It is sent before the dialog is tested, so a loss is reported even when no dialog can
    // be shown.
    HostBridge::sendUMEvent(level->index, 2);
    if (!dialog) {
        GameState::_isPaused = false;  // the scene ends the game as a loss
        return;
    }
    dialog->setOnRetryListener([this] { restartGame(); });
    // Closing just lifts the pause; update() then sees the ended, unsuccessful level and calls
    // endGame(false). Replay does not close the dialog, so the game stays paused while the restart
    // runs.
    dialog->onCloseHandler = [] { GameState::_isPaused = false; };
    showPopup(dialog.get(), kLoseSound);
}

void GamePlayScene::showWinDlg() {
    if (skipButton) skipButton->setVisible(false);
    HostBridge::sendUMEvent(level->index, 1);
    // The board returns how long its fade takes, and the dialog waits that long. The wait is an
    // action of this scene, so it runs on the scene that its callback uses.
    const float fade = boardLayer->fadeOutBoard(nullptr, -1);
    runAction(sugar::Sequence::create(sugar::DelayTime::create(fade), sugar::CallFunc::create([this] {
                                          if (topBar) topBar->setVisible(false);
                                          sugar::RefPtr<GameWinDialog> dialog = GameWinDialog::createWithLevel(level);
                                          if (!dialog) {
                                              // Without the dialog the scene goes on as if the
                                              // player had pressed continue.
                                              endGame(true);
                                              return;
                                          }
                                          // False does not turn the win into a loss: endGame asks
                                          // the level for the result, and the argument just
                                          // decides whether the next level follows.
                                          dialog->setOnQuitListener([this] { endGame(false); });
                                          dialog->setOnContinueListener([this] { endGame(true); });
                                          showPopup(dialog.get(), kWinSound);
                                      })));
}

void GamePlayScene::restartGame() {
    if (leaving) return;
    GameData* data = GameData::getInstance();
    if (!level->isChallenge) {
        data->clearCurWinStreak();
        // A normal level needs at least one life. The shop's callback reads the lives again and
        // either restarts from the top or ends the game, so closing the shop without a life does
        // not start an attempt.
        if (data->energy <= 0) {
            // Without lives the lives shop comes first; a life bought there restarts the level.
            const bool opened = shop_routes::open(shop_routes::LIVES_SHOP, this, [this] {
                if (GameData::getInstance()->energy <= 0) endGame(false);
                else restartGame();
            });
            if (!opened) endGame(false);
            return;
        }
    } else if (data->challengeFlower < 2) {
        endGame(false);
        return;
    } else {
        data->decChallengeFlower();
    }
    GameState::_isPaused = true;
    // Set before the curtain starts to close, so a second restart or an endGame during the closing
    // returns at once.
    leaving = true;
    removeListeners();
    // Leaving always goes through the curtain: it closes, then the new attempt replaces this one.
    Level* again = level;
    // Captures the level and not the scene, since the callback needs nothing else from this
    // attempt. The new scene builds itself and resets the level.
    loadingCurtain.close([again] { sugar::Director::getInstance()->replaceScene(createScene(again)); });
}

void GamePlayScene::endGame(bool toNextLevel) {
    if (leaving) return;
    GameState::_isPaused = true;
    removeListeners();
    // The result comes from the level, not from the caller. A win records nothing here because
    // update() has already stored the pass; a loss is reported for a challenge and breaks the win
    // streak in a normal level.
    const bool won = level->isSuccess();
    GameData* data = GameData::getInstance();
    if (level->isChallenge) {
        if (!won) data->onChallengeLevelFail(level->getChallengeIndex());
    } else if (!won) {
        data->clearCurWinStreak();
    }
    leave(won, toNextLevel);
}

void GamePlayScene::leave(bool won, bool toNextLevel) {
    leaving = true;
    removeListeners();
    // The curtain takes time to close, and update() must not handle the end of the level again
    // meanwhile.
    unscheduleUpdate();
    // Leaving always goes through the curtain: it closes, then the next screen takes over.
    loadingCurtain.close([this, won, toNextLevel] { leaveNow(won, toNextLevel); });
}

void GamePlayScene::leaveNow(bool won, bool toNextLevel) {
    // The ways out are tried in order: the registered handler, the scene below this one, and last
    // a start dialog in a new scene.
    if (gExitHandler) {
        gExitHandler(won, toNextLevel);
        return;
    }
    sugar::Director* director = sugar::Director::getInstance();
    if (director->getSceneStackSize() > 1) {
        director->popScene();
        return;
    }
    // No screen below this one: the start dialog of the next level after a win, else of this one.
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    // The last level has no successor: of 10 levels, winning 9 leads to 10, and winning 10 shows
    // 10 again. Challenges and losses also stay on the current index.
    const bool next = won && toNextLevel && !level->isChallenge && level->index < manager->getLevelCount();
    director->replaceScene(createLevelStartScene(next ? level->index + 1 : level->index));
}

// ---- Bonus time --------------------------------------------------------------------------

void GamePlayScene::onStartBonusTime() {
    // Bonus time takes no boosters from the bar, so the bar gives its place at the bottom edge to
    // the skip button, the character and the coin count.
    if (skipButton) skipButton->setVisible(true);
    showCharacter(true);
    if (bottomBar) bottomBar->setVisible(false);
}

void GamePlayScene::onSkip() {
    // A press counts once and just during bonus time. The flag is set before the board is told, so
    // repeated presses cannot end the bonus twice.
    if (!GameState::_isBonusTime || skipped) return;
    skipped = true;
    if (skipButton) skipButton->setVisible(false);
    boardLayer->endBonusTime(true);
}

void GamePlayScene::showCharacter(bool visible) {
    // Without this test a second call would start the "show" animation again on a character that
    // already stands there.
    if (characterShown == visible) return;
    characterShown = visible;
    if (character) {
        // The character comes on with "show" and stays on "idle"; it leaves with "hide".
        if (visible) {
            character->setVisible(true);
            UITools::addSpine(character, "show", false, "idle");
        } else {
            // The node stays visible here, since hiding it at once would cut off the "hide"
            // animation.
            UITools::addSpine(character, "hide", false, "");
        }
    }
    if (coinLabel) {
        coinLabel->setVisible(visible);
        coinLabel->setString(std::to_string(level->bonusCoins));
    }
}

void GamePlayScene::hideBottomBar() {
    if (bottomBar) bottomBar->setVisible(false);
}

sugar::Vec2 GamePlayScene::getCharacterPos() const {
    // Falls back on the middle of the screen, so effects that fly to the character still have a
    // place to go.
    return character ? pro::Util::getWorldPosition(character) : sugar::Vec2(360.0f, 640.0f);
}

void GamePlayScene::onPlusBonusCoin(int count) {
    // The total is kept in the level, and the label just repeats it. The first coin also brings
    // the character on if bonus time has not done so yet.
    level->bonusCoins += count;
    if (coinLabel) coinLabel->setString(std::to_string(level->bonusCoins));
    if (!characterShown) showCharacter(true);
}

int GamePlayScene::getPlayerTopLevel() const { return GameData::getInstance()->getTopLevel(); }

// ---- Dialogs the layer opens -------------------------------------------------------------

void GamePlayScene::showLevelTaskDialog(Level* taskLevel, std::function<void()> onClosed) {
    // Null stands for this scene's own level.
    sugar::RefPtr<LevelTaskDialog> dialog = LevelTaskDialog::createWithLevel(taskLevel ? taskLevel : level);
    if (!dialog) {
        // Without the reminder the intro simply goes on.
        if (onClosed) onClosed();
        return;
    }
    // The intro waits for the dialog to close, whichever way that happens.
    dialog->onCloseHandler = std::move(onClosed);
    showPopup(dialog.get(), -1);
}

void GamePlayScene::showTutorial(const TutorialInfo& step, Board* board) {
    // The tutorial gets the board and the board layer as well as the level. It is shown directly
    // and not through showPopup, so no popup sound is played.
    sugar::RefPtr<TutorialDialog> dialog = TutorialDialog::create(&step, board, boardLayer.get(), level);
    if (dialog) dialog->show(this, kPopupZ);
}

void GamePlayScene::hideTutorial() {
    // The open tutorial is reached through its static pointer, so this scene keeps none of its own
    // and the call does nothing when none is open.
    if (TutorialDialog::_curDlg) TutorialDialog::_curDlg->close();
}

// ---- Feedback and places -----------------------------------------------------------------

void GamePlayScene::showFiveLeftEffect() {
    // Counted before the layout is loaded, so the number includes calls where the effect file is
    // missing and just the sound plays.
    ++fiveLeftEffects;
    pro::playEffect(kFiveLeftSound);
    // The effect plays once in the effect layer and leaves when its timeline ends.
    sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create("effect/five_left.csb");
    if (!node) return;
    node->setPosition(360.0f, 640.0f);
    sugar::LayoutNode* effect = node.get();
    effectLayer->addChild(node);
    // The effect layer holds the node until this removes it. As in playEffectOnce, the removal
    // runs as an action and not inside the timeline's callback.
    effect->playWholeTimeline(false, [effect] { effect->runAction(sugar::RemoveSelf::create()); });
}

sugar::Vec2 GamePlayScene::getMovesCounterWorldPos() const {
    // The label is looked for below the top bar, which no longer hangs in the layout. Without it,
    // a fixed place near the top right is used.
    sugar::Node* moves = topBar ? sugar::findChildByNameRecursive(topBar, "lbl_move") : nullptr;
    return moves ? pro::Util::getWorldPosition(moves) : sugar::Vec2(600.0f, 1200.0f);
}

sugar::Node* GamePlayScene::getTopEffectLayer() { return effectLayer.get(); }

bool GamePlayScene::getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const {
    if (index < 0 || index >= targetBar.getTargetCount()) return false;
    // getItem has no const form; the cast is used for reading alone.
    TargetItem* item = const_cast<TargetBar&>(targetBar).getItem(index);
    sugar::Node* icon = item ? item->getIcon() : nullptr;
    // The bar is tested separately because hiding it leaves the icon's own flag unchanged, as
    // after a win. When false is returned, worldPos and size keep the caller's values.
    if (!icon || !icon->isVisible() || (topBar && !topBar->isVisible())) return false;
    worldPos = pro::Util::getWorldPosition(icon);
    size = pro::Util::getRealSize(icon);
    return true;
}

// Reads the state from the layer itself, so there is no second flag to keep in step with it.
bool GamePlayScene::isDimmed() const { return dimLayer && dimLayer->isVisible(); }
