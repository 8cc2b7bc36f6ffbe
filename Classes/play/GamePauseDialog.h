// GamePauseDialog: the game is paused. "btnContinue" and "btn_close" go back to the game,
// "btnReturn" starts the quit flow, and the two switches "chk_music" and "chk_effect" (shown
// selected while that sound is off) turn music and effects on and off. It closes on Back.
#pragma once

#include <functional>

#include "pro/Popup.h"

class GamePauseDialog : public pro::Popup {
public:
    // The sound switches the dialog flips; the sound settings register them at start-up.
    struct SoundSwitches {
        std::function<bool()> isMusicOn;
        std::function<void()> toggleMusic;
        std::function<bool()> isEffectsOn;
        std::function<void()> toggleEffects;
    };
    static void setSoundSwitches(SoundSwitches switches);

    static sugar::RefPtr<GamePauseDialog> create();
    bool init() override;
    void setOnRetryListener(std::function<void()> listener) { onRetry = std::move(listener); }
    void setOnQuitListener(std::function<void()> listener) { onQuit = std::move(listener); }
    // Shows both switches as the settings stand.
    void refreshSwitches();

private:
    sugar::Node* root = nullptr;
    std::function<void()> onRetry;
    std::function<void()> onQuit;
    bool answered = false;
};
