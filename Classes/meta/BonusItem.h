// BonusItem: one reward item shown in a dialog (coins, a booster or the lives item) and its
// flight off the dialog: coins to the map's coin counter, everything else to the bottom-right
// corner. The flight is only the picture of an item the store already holds: whoever gives the
// item credits it when the gift is confirmed, so that a dialog closed midway loses nothing.
#pragma once

#include "engine/core/Vec2.h"

namespace sugar {
class Node;
}
class MapHost;

struct BonusItem {
    static constexpr int TYPE_LIVES = 0;  // the lives item, shown as hours
    static constexpr int TYPE_COINS = 8;
    // Where coins fly when there is no map (world space, design units).
    static constexpr float NO_MAP_COIN_TARGET_X = 144.0f;
    static constexpr float NO_MAP_COIN_TARGET_Y = 1280.0f;

    int type = -1;   // BoosterType code 0-7, or 8 for coins
    int count = 0;
    sugar::Node* node = nullptr;  // the layout node showing it (owned by the layout)

    // Hides every child of the node, then shows "count" and the picture child of the type:
    // "coin" with "x%d" for coins, "booster" (its picture from the booster catalogue) with "x%d"
    // for boosters 1-7, "energy" with "%dh" for the lives item; any other type shows nothing.
    // A count of -1 takes the type's default (100 coins, else 1).
    void init(sugar::Node* itemNode, int itemType, int itemCount);

    // Flies the node off in `duration` seconds along a parabola, shrinking to a third and fading,
    // then removes it (the item lets go of its node). With a parent the node first moves under it, keeping its place on the
    // screen. Coins fly to the map's coin counter, or to (144, 1280) without a map.
    void playGetAnimation(float duration, sugar::Node* parent, const MapHost* map = nullptr);

    // The world position the item flies to.
    sugar::Vec2 targetWorldPosition(const MapHost* map) const;
};
