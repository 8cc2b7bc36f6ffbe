// The sprite frames that decorate board cells: the checker plates, the frame pieces around
// enabled cells, the expand arrows, warp tiles and the conveyor belts by conveyor type. Tables
// only; drawing the cell decides where each goes. Out-of-range arguments give "".
#pragma once

#include <string>

inline constexpr const char* kBoardFrameAtlas = "images/plist/img_tex_map.plist";
inline constexpr int kConveyorDecorationTypes = 13;  // conveyor types 0..12; 0 has no sprite

// "map_cell_1" on cells with (row + column) even, "map_cell_2" on odd ones.
std::string getPlateFrameName(int row, int column);
// Frame pieces by keypad position: 8 top, 6 right, 2 bottom, 4 left edge; 7, 9, 3, 1 outer
// corners (top-left, top-right, bottom-right, bottom-left); 5 the filler.
std::string getBorderFrameName(int keypad);
// Inner corners by the same keypad corner numbers 7, 9, 3, 1.
std::string getInnerBorderFrameName(int keypad);
// The two upper cross pieces: 1 top-left, 2 top-right.
std::string getCrossBorderFrameName(int index);
// 1 entrance, 2 exit.
std::string getWarpFrameName(int index);
// Expand direction 4 (below) and 1 (above).
std::string getExpandArrowFrameName(int direction);
std::string getConveyorBackgroundFrameName(int conveyorType);
std::string getConveyorChainFrameName(int conveyorType);
