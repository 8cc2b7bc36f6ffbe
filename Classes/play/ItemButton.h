// ItemButton: one start item of the level start dialog, on the nodes "icon" (the item's
// picture), "num_bg" with "txt_count" (how many the player owns), "num_plus" (shown instead when
// the player owns none: a press buys) and "selected". A press runs the validator first, then
// either the buy callback (none owned) or toggles the selection and reports it.
#pragma once

#include <functional>

#include "data/BoosterType.h"

namespace sugar {
class Node;
}

class ItemButton {
public:
    void init(sugar::Node* root, BoosterType type);
    // Shows the count, or the plus when none is owned (a selection is dropped then).
    void refresh();
    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    bool isBuying() const { return owned() <= 0; }
    void onPress();

    BoosterType getType() const { return type; }
    sugar::Node* getRoot() const { return root; }

    std::function<bool()> validator;                   // false: the press is ignored
    std::function<void(BoosterType)> onBuy;            // none owned
    std::function<void(bool selected)> onSelected;     // the new selection

private:
    int owned() const;

    BoosterType type = BOOSTER_NONE;
    sugar::Node* root = nullptr;
    bool selected = false;
};
