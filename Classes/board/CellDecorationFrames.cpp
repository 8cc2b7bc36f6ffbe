/*
 * Turns small cell numbers (position, keypad place, index, direction, conveyor type) into full
 * sprite frame paths by joining a folder prefix to a file name. The functions keep no state, so
 * they can be called in any order, and an empty string is the answer for a number without a
 * sprite.
 */
#include "board/CellDecorationFrames.h"

namespace {

// Both prefixes end in a slash because file names are appended to them directly.
const char* const kMap = "images/plist/tex_map/";
const char* const kCandy = "images/plist/img_candy/";

struct ConveyorFrames {
    const char* background;
    const char* chain;
};

// Indexed by conveyor type; the corner types 5-8 are the mirrored images of 12, 11, 10, 9.
const ConveyorFrames kConveyor[kConveyorDecorationTypes] = {
    {"", ""},
    {"tile_moveRight_2.png", "tile_moveRight.png"},
    {"tile_moveLeft_2.png", "tile_moveLeft.png"},
    {"tile_moveDown_2.png", "tile_moveDown.png"},
    {"tile_moveUp_2.png", "tile_moveUp.png"},
    {"tile_movecorner_TL_2.png", "tile_movecorner_TR_up.png"},
    {"tile_movecorner_BL_2.png", "tile_movecorner_BR_up.png"},
    {"tile_movecorner_BR_2.png", "tile_movecorner_BL_down.png"},
    {"tile_movecorner_TR_2.png", "tile_movecorner_TL_down.png"},
    {"tile_movecorner_TR_2.png", "tile_movecorner_TR_down.png"},
    {"tile_movecorner_BR_2.png", "tile_movecorner_BR_down.png"},
    {"tile_movecorner_BL_2.png", "tile_movecorner_BL_up.png"},
    {"tile_movecorner_TL_2.png", "tile_movecorner_TL_up.png"},
};

// The range check comes before the table read and also stops type 0, whose empty entry would
// otherwise yield the bare folder path. Type 5 with chain true gives
// "images/plist/img_candy/tile_movecorner_TR_up.png".
std::string conveyor(int type, bool chain) {
    if (type < 1 || type >= kConveyorDecorationTypes) return "";
    return std::string(kCandy) + (chain ? kConveyor[type].chain : kConveyor[type].background);
}

}  // namespace

// Cells sharing an edge always differ: (2, 3) sums to 5 and takes map_cell_2, (2, 4) sums to 6 and
// takes map_cell_1.
std::string getPlateFrameName(int row, int column) {
    return std::string(kMap) + ((row + column) % 2 == 0 ? "map_cell_1.png" : "map_cell_2.png");
}

std::string getBorderFrameName(int keypad) {
    if (keypad < 1 || keypad > 9) return "";
    return std::string(kMap) + "borders_" + std::to_string(keypad) + ".png";
}

std::string getInnerBorderFrameName(int keypad) {
    if (keypad != 1 && keypad != 3 && keypad != 7 && keypad != 9) return "";
    return std::string(kMap) + "interior_borders_" + std::to_string(keypad) + ".png";
}

std::string getCrossBorderFrameName(int index) {
    if (index != 1 && index != 2) return "";
    return std::string(kMap) + "cross_border_" + std::to_string(index) + ".png";
}

std::string getWarpFrameName(int index) {
    if (index != 1 && index != 2) return "";
    return std::string(kMap) + "tile_warp_" + std::to_string(index) + ".png";
}

// Matches whole values, not bits, so 0 or a combination such as 5 gives "".
std::string getExpandArrowFrameName(int direction) {
    if (direction == 4) return std::string(kCandy) + "tile_roll.png";
    if (direction == 1) return std::string(kCandy) + "tile_roll_2.png";
    return "";
}

std::string getConveyorBackgroundFrameName(int conveyorType) { return conveyor(conveyorType, false); }

std::string getConveyorChainFrameName(int conveyorType) { return conveyor(conveyorType, true); }
