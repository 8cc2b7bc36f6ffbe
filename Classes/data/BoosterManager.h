// BoosterManager: the fixed catalogue of booster kinds: which are start items chosen before a
// level, which sit on the booster bar during play, how many board pieces each needs, its cost
// and its picture. The counts the player owns live in GameData. Created on first use.
#pragma once

#include <string>

#include "data/BoosterType.h"
#include "pro/List.h"

struct BoosterInfo {
    BoosterType type = BOOSTER_NONE;
    bool isStartItem = false;
    bool isInGameItem = false;
    int phase = 0;       // pieces the player picks on the board before it applies
    int cost = 0;
    std::string image;   // picture frame name
};

class BoosterManager {
public:
    static BoosterManager* getInstance();

    // The type of the n-th start item (0-based, in catalogue order); NONE outside the list.
    BoosterType getStartItemType(int n) const;
    // The type of the n-th in-game booster; NONE outside the list.
    BoosterType getInGameItemType(int n) const;
    // The slot of a type among the in-game boosters; -1 when it is not one.
    int getInGameItemIndex(BoosterType type) const;
    // The first entry of the type; the entry of NONE when the type is not catalogued.
    const BoosterInfo& getItem(BoosterType type) const;
    int getItemPhase(BoosterType type) const { return getItem(type).phase; }
    int getItemCost(BoosterType type) const { return getItem(type).cost; }
    const std::string& getItemImageFilename(BoosterType type) const { return getItem(type).image; }

private:
    BoosterManager();
    pro::List<BoosterInfo> _items;
};
