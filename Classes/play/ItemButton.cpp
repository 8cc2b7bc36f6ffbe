/*
 * Keeps one booster's button in step with the owned count, which is read afresh from GameData
 * rather than cached. Presses go through setSelected, and refresh redraws the nodes from count and
 * selection.
 */
#include "play/ItemButton.h"

#include <string>

#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "play/DialogTools.h"

void ItemButton::init(sugar::Node* rootIn, BoosterType typeIn) {
    root = rootIn;
    type = typeIn;
    selected = false;
    if (!root) return;
    if (auto* icon = sugar::findChildByNameRecursive<sugar::Sprite>(root, "icon"))
        icon->setSpriteFrame(BoosterManager::getInstance()->getItemImageFilename(type));
    dialog_tools::bindButton(root, "btn", [this] { onPress(); });
    refresh();
}

int ItemButton::owned() const { return GameData::getInstance()->getBoosterCount(type); }

void ItemButton::refresh() {
    if (!root) return;
    const int count = owned();
    // The last item may have gone since it was selected, so the listener is told of the drop.
    if (count <= 0 && selected) {
        selected = false;
        if (onSelected) onSelected(false);
    }
    dialog_tools::setLabel(root, "txt_count", std::to_string(count));
    dialog_tools::setVisible(root, "num_bg", count > 0 && !selected);
    dialog_tools::setVisible(root, "num_plus", count <= 0);
    dialog_tools::setVisible(root, "selected", selected);
}

void ItemButton::setSelected(bool value) {
    // Selecting with none owned leaves it unselected; this method itself does not report a change,
    // so onPress does.
    selected = value && owned() > 0;
    refresh();
}

void ItemButton::onPress() {
    if (validator && !validator()) return;
    if (owned() <= 0) {
        if (onBuy) onBuy(type);
        return;
    }
    setSelected(!selected);
    if (onSelected) onSelected(selected);
}
