// GameSceneHost: what the match game layer needs from the screen that hosts it, and nothing
// more: the dialogs it opens (level task, tutorial steps), the level-end and bonus-time calls,
// turn feedback (five moves left, booster hint, booster targets) and a few places on screen.
// The level scene (GamePlayScene) implements it; the headless simulator and the tests implement it with scenes
// of their own, so the layer never waits for a real user interface.
#pragma once

#include <functional>

#include "data/BoosterType.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vec2.h"

namespace sugar {
class Node;
}

class Board;
class CandySprite;
class Level;
class TutorialInfo;

class GameSceneHost {
public:
    virtual ~GameSceneHost() = default;

    // ---- Dialogs the layer opens.
    // Shows the targets of the level before play; onClosed runs once, when the dialog has closed
    // (the layer then opens the board for play).
    virtual void showLevelTaskDialog(Level* level, std::function<void()> onClosed) = 0;
    // Shows one tutorial step over the board. The overlay closes by itself (a message step on a
    // tap, a skip) or when the layer asks for it after the player's move (hideTutorial).
    virtual void showTutorial(const TutorialInfo& step, Board* board) = 0;
    // Closes the open tutorial overlay, if any.
    virtual void hideTutorial() = 0;

    // ---- Level end and bonus time.
    // The level is lost for now (moves gone or the board at a dead end): the scene pauses the
    // game (GameState::_isPaused) and offers extra moves or a retry.
    virtual void onGameFailed() = 0;
    // Bonus time begins: the skip button and the character show, the bottom bar hides.
    virtual void onStartBonusTime() = 0;
    virtual void showCharacter(bool visible) = 0;
    // Hides the booster bar and the settings button (the level is won, input is over).
    virtual void hideBottomBar() = 0;
    // Where flying bonus coins land, in world coordinates.
    virtual sugar::Vec2 getCharacterPos() const = 0;
    // A flying bonus coin arrived: the level's bonus coins grow by count.
    virtual void onPlusBonusCoin(int count) = 0;
    // The newest level the player has reached; a win on it starts bonus time with 20 coins.
    virtual int getPlayerTopLevel() const = 0;

    // ---- Turn feedback and boosters.
    virtual void showFiveLeftEffect() = 0;
    // Makes the booster of that type pulse in the bar and stops the others (BOOSTER_NONE stops all).
    virtual void showBoosterHint(BoosterType type) = 0;
    // The player touched a piece while the scene waits for the target of a booster.
    virtual void onSelectBoosterCandy(CandySprite* candy) = 0;

    // ---- Places and nodes of the scene.
    // The moves counter of the top bar, in world coordinates (bonus flights start there).
    virtual sugar::Vec2 getMovesCounterWorldPos() const = 0;
    // The scene-wide effect layer above everything of the board (bonus flights and coins fly in it).
    virtual sugar::Node* getTopEffectLayer() = 0;
    // World position and size of the icon of target `index` in the target bar; false when there is
    // no such icon (pieces then count for their target at once instead of flying there).
    virtual bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const = 0;
};
