/*
 * Looks up a booster's picture by using its type as the row of a constant table, after a range
 * check both lookups share.
 */
#include "board/BoosterPictures.h"

namespace {

// Raising kBoosterTypeCount needs a new row too: a missing one holds null pointers, from which no
// std::string can be built.
struct Pictures {
    const char* catalogue;  // booster bar, start items, rewards
    const char* dialog;     // purchase and explanation dialogs
};

// Indexed by BoosterType.
const Pictures kPictures[kBoosterTypeCount] = {
    {"", ""},
    {"images/new/StartItem_1.png", "images/new/StartItem_1.png"},
    {"images/new/StartItem_2.png", "images/new/StartItem_2.png"},
    {"images/new/StartItem_3.png", "images/new/StartItem_3.png"},
    {"images/plist/img_atlas2/Item_1.png", "images/plist/img_atlas2/Item_1_1.png"},
    {"images/plist/img_atlas2/Item_2.png", "images/plist/img_atlas2/Item_2_1.png"},
    {"images/plist/img_atlas2/Item_line.png", "images/plist/img_atlas2/Item_4_1.png"},
    {"images/plist/img_atlas2/Item_3.png", "images/plist/img_atlas2/Item_3_1.png"},
};

// Keeps the index inside kPictures: 7 is the last row, -1 and 8 are refused.
bool known(BoosterType type) { return type >= 0 && type < kBoosterTypeCount; }

}  // namespace

std::string getBoosterPictureName(BoosterType type) { return known(type) ? kPictures[type].catalogue : ""; }

std::string getBoosterDialogPictureName(BoosterType type) { return known(type) ? kPictures[type].dialog : ""; }
