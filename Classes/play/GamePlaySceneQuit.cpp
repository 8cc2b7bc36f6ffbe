// Leaving a level before its end: the pause dialog's quit and the out-of-moves dialog's give-up.
// While a win streak is at stake (the streak period runs, the player has a streak and this is
// the newest level) both first warn with the streak-end dialog: its return goes back to the
// dialog the player came from, its quit and its close leave as a loss. The game stays paused all
// the while. The level's end is reported only once the player has really left.
#include "data/GameData.h"
#include "level/Level.h"
#include "play/GamePlayScene.h"
#include "play/StreakEndDialog.h"
#include "pro/GameState.h"

bool GamePlayScene::isWinStreakAtStake() const {
    const GameData* data = GameData::getInstance();
    return !level->isChallenge && data->isWinStreakPeriodNow() && data->curWinStreak >= 1 &&
           level->index == data->getTopLevel();
}

bool GamePlayScene::showStreakEndDlg(std::function<void()> onReturn, std::function<void()> onQuit) {
    sugar::RefPtr<StreakEndDialog> dialog = StreakEndDialog::create();
    if (!dialog) return false;
    streakWarningOpen = true;
    dialog->setOnReturnHandler(onReturn);
    dialog->setOnQuitHandler(onQuit);
    // The Back key closes it without an answer: that leaves as its quit does.
    StreakEndDialog* raw = dialog.get();
    dialog->onCloseHandler = [this, raw, onQuit] {
        streakWarningOpen = false;
        if (!raw->isAnswered() && onQuit) onQuit();
    };
    showPopup(dialog.get(), -1);
    return true;
}

void GamePlayScene::quitFlow() {
    auto quit = [this] {
        level->Level_end();
        endGame(false);
    };
    if (isWinStreakAtStake() && showStreakEndDlg([this] { showPauseDlg(); }, quit)) return;
    quit();
}

void GamePlayScene::giveUpFlow() {
    auto giveUp = [this] {
        level->isEnded = true;
        GameState::_isEnded = true;
        level->Level_end();
        showRetryDlg();
    };
    if (isWinStreakAtStake() && showStreakEndDlg([this] { showOutOfMovesDlg(); }, giveUp)) return;
    giveUp();
}
