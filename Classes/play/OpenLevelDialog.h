// OpenLevelDialog: the start of a level, before the level scene: the level number and targets,
// the three start items to take along (owned counts, a buy button when none is owned), during a
// win streak the streak's reward row, and a hint hand for a player struggling on the newest
// level with one life left. "btn_play" closes and starts the level; "btn_close" only closes.
#pragma once

#include <functional>

#include "level/TargetCodes.h"
#include "play/ItemButton.h"
#include "play/TargetItem.h"
#include "pro/Popup.h"

class Level;

class OpenLevelDialog : public pro::Popup {
public:
    static constexpr int kItemCount = 3;
    static constexpr int kMaxStreakRow = 6;

    static sugar::RefPtr<OpenLevelDialog> createWithLevel(Level* level);
    ~OpenLevelDialog() override;
    bool initWithLevel(Level* level);
    void setOnPlayListener(std::function<void()> listener) { onPlay = std::move(listener); }
    void onClose() override;

    ItemButton& getItem(int i) { return items[i]; }
    int getHintItem() const { return hintItem; }  // -1 without the hint hand
    bool isStreakLayout() const { return streakLayout; }

private:
    void removeListeners();

    Level* level = nullptr;
    sugar::Node* root = nullptr;
    ItemButton items[kItemCount];
    TargetItem targets[kMaxLevelTargets];
    sugar::Node* hintHand = nullptr;
    int hintItem = -1;
    bool streakLayout = false;
    bool listening = false;
    std::function<void()> onPlay;
};
