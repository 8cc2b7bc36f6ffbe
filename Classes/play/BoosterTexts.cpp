/*
 * Answers price, picture and text questions about boosters from one constant table indexed by the
 * booster type. The getters go through entry(), which sends unknown types to the empty first row.
 */
#include "play/BoosterTexts.h"

#include "play/Texts.h"

namespace booster_texts {
namespace {

struct Entry {
    int price;
    const char* picture;
    const char* buyText;
    const char* explainText;
};

// The position in the table is the type, so rows must stay in type order and a new type goes at
// the end. Types 1 to 3 have no explanation text.
constexpr Entry kEntries[] = {
    {0, "", "", ""},
    {100, "images/new/StartItem_1.png", "Start with a plane.", ""},
    {150, "images/new/StartItem_2.png", "Start with a rocket.", ""},
    {150, "images/new/StartItem_3.png", "Start with a bomb.", ""},
    {250, "images/plist/img_atlas2/Item_1_1.png", "The pickax can remove a block.", " The pickax can remove a block."},
    {350, "images/plist/img_atlas2/Item_2_1.png", "The Cross Bomb will remove the\n blocks on the line you choose.",
     " The Cross Bomb will remove the blocks on the line you choose."},
    {500, "images/plist/img_atlas2/Item_4_1.png", "The Bomb will remove neighbor\n blocks.",
     " The Bomb will remove neighbor blocks."},
    {700, "images/plist/img_atlas2/Item_3_1.png", "The Rainbow Bomb will remove\n all the blocks of the color\n you chosen from the field.",
     " The Rainbow Bomb will remove all the blocks of the color you chosen from the field."},
};
constexpr int kEntryCount = static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0]));

// Eight rows make 1 to 7 the priced types. Both 8 and -1 fall back to row 0, which gives price 0,
// so no caller can read outside the table.
const Entry& entry(int type) { return kEntries[type >= 0 && type < kEntryCount ? type : 0]; }

}  // namespace

int getPrice(int type) { return entry(type).price; }
std::string getPicture(int type) { return entry(type).picture; }
std::string getBuyText(int type) { return tr(entry(type).buyText); }
std::string getExplainText(int type) { return tr(entry(type).explainText); }

}  // namespace booster_texts
