/*
 * Builds one fixed list of boosters and answers lookups by scanning it from the front. Slot
 * numbers are not stored: they are the position among the entries with the matching flag, so the
 * order of the list decides them.
 */
#include "data/BoosterManager.h"

BoosterManager* BoosterManager::getInstance() {
    static BoosterManager instance;
    return &instance;
}

BoosterManager::BoosterManager() {
    // Must stay the first entry, because getItem falls back to index 0.
    _items.add({BOOSTER_NONE, false, false, 0, 0, ""});
    _items.add({BOOSTER_START_PLANE, true, false, 1, 50, "images/new/StartItem_1.png"});
    _items.add({BOOSTER_START_LINE, true, false, 1, 50, "images/new/StartItem_2.png"});
    _items.add({BOOSTER_START_BOMB, true, false, 1, 50, "images/new/StartItem_3.png"});
    _items.add({BOOSTER_HAMMER, false, true, 1, 50, "images/plist/img_atlas2/Item_1.png"});
    _items.add({BOOSTER_CROSS, false, true, 1, 50, "images/plist/img_atlas2/Item_2.png"});
    _items.add({BOOSTER_BOMB, false, true, 1, 50, "images/plist/img_atlas2/Item_line.png"});
    _items.add({BOOSTER_RAINBOW, false, true, 1, 50, "images/plist/img_atlas2/Item_3.png"});
}

BoosterType BoosterManager::getStartItemType(int n) const {
    if (n < 0) return BOOSTER_NONE;
    for (int i = 0; i < _items.count; ++i) {
        // The && lets n drop only on start items: n = 1 passes PLANE, then returns LINE.
        if (_items.items[i].isStartItem && n-- == 0) return _items.items[i].type;
    }
    return BOOSTER_NONE;
}

BoosterType BoosterManager::getInGameItemType(int n) const {
    if (n < 0) return BOOSTER_NONE;
    for (int i = 0; i < _items.count; ++i) {
        if (_items.items[i].isInGameItem && n-- == 0) return _items.items[i].type;
    }
    return BOOSTER_NONE;
}

// Inverse of getInGameItemType: HAMMER gives 0 and RAINBOW gives 3.
int BoosterManager::getInGameItemIndex(BoosterType type) const {
    int slot = 0;
    for (int i = 0; i < _items.count; ++i) {
        if (!_items.items[i].isInGameItem) continue;
        if (_items.items[i].type == type) return slot;
        ++slot;
    }
    return -1;
}

const BoosterInfo& BoosterManager::getItem(BoosterType type) const {
    for (int i = 0; i < _items.count; ++i) {
        if (_items.items[i].type == type) return _items.items[i];
    }
    // The reference points into the list, so an unknown type yields phase 0 and cost 0.
    return _items.items[0];
}
