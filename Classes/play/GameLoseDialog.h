// GameLoseDialog: the level is lost. It shows the level number and the targets with what was
// left of each (marked failed); "btnReplay" asks the scene to retry, "btn_close" only closes
// (the scene then ends the game as a loss).
#pragma once

#include <functional>

#include "level/TargetCodes.h"
#include "play/TargetItem.h"
#include "pro/Popup.h"

class Level;

class GameLoseDialog : public pro::Popup {
public:
    static sugar::RefPtr<GameLoseDialog> createWithLevel(Level* level);
    bool initWithLevel(Level* level);
    void setOnRetryListener(std::function<void()> listener) { onRetry = std::move(listener); }
    const TargetItem& getItem(int index) const { return items[index]; }

private:
    TargetItem items[kMaxLevelTargets];
    std::function<void()> onRetry;
    bool answered = false;  // retry and close are taken once between them
};
