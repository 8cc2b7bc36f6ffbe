// StreakEndDialog: the warning that leaving (or losing) this level ends the player's win streak.
// "lbl_streak" shows the streak at stake; "btn_return" goes back to where the player came from
// and "btn_close" leaves the level. Either button closes the dialog, then runs its handler; the
// Back key closes it without one. The scene opens it from the pause and out-of-moves dialogs.
#pragma once

#include <functional>

#include "pro/Popup.h"

class StreakEndDialog : public pro::Popup {
public:
    static sugar::RefPtr<StreakEndDialog> create();
    bool init() override;
    void setOnReturnHandler(std::function<void()> handler) { onReturn = std::move(handler); }
    void setOnQuitHandler(std::function<void()> handler) { onQuit = std::move(handler); }
    // Whether a button answered the dialog (a close by Back or from outside did not).
    bool isAnswered() const { return answered; }

private:
    void answer(const std::function<void()>& handler);

    sugar::Node* root = nullptr;
    std::function<void()> onReturn;
    std::function<void()> onQuit;
    bool answered = false;
};
