// BoosterItem: one in-game booster of the booster bar, on the nodes "btn" (the button), "icon"
// (the booster's picture), "selected" (shown while its target is being chosen) and "lbl_count"
// (how many the player owns). A press asks the can-use callback, then hands the wanted selection
// to the click callback, and shows the selection only when that callback accepts it.
#pragma once

#include <functional>

#include "data/BoosterType.h"

namespace sugar {
class Node;
}

class BoosterItem {
public:
    static constexpr int kHintActionTag = 99;

    // Binds the item to `root` (not owned). The press is wired to the "btn" button.
    void initWithType(BoosterType type, sugar::Node* root);
    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    // Shows the count the player owns.
    void refresh();
    // Pulses (1.1 and 0.95 times the layout scale, 1 s each) until stopHint.
    void showHint();
    void stopHint();
    bool isHinting() const { return hinting; }
    // What a press does (the button calls it after its press animation).
    void onPress();

    BoosterType getType() const { return type; }
    sugar::Node* getRoot() const { return root; }

    std::function<bool(BoosterType)> canUse;
    // Receives the selection the press asks for; true when the scene took it.
    std::function<bool(BoosterType, bool selected)> onClick;

private:
    BoosterType type = BOOSTER_NONE;
    sugar::Node* root = nullptr;
    float layoutScale = 1.0f;
    bool selected = false;
    bool hinting = false;
};
