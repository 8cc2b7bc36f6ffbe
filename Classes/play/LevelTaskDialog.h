// LevelTaskDialog: the reminder of the level's targets shown in the level intro. The character
// plays its idle animation once and the dialog closes by itself when it ends (or after a short
// fixed time when the layout has no character); its close handler continues the intro.
#pragma once

#include "level/TargetCodes.h"
#include "play/TargetItem.h"
#include "pro/Popup.h"

class Level;

class LevelTaskDialog : public pro::Popup {
public:
    static constexpr float kFallbackSeconds = 1.5f;  // without a character to wait for
    static sugar::RefPtr<LevelTaskDialog> createWithLevel(Level* level);
    bool initWithLevel(Level* level);
    int getShownTargets() const { return shownTargets; }

private:
    TargetItem items[kMaxLevelTargets];
    int shownTargets = 0;
};
