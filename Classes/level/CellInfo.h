// CellInfo: the static description of one board square, decoded from its "map" word. A value
// type; Cell derives from it. Decoding keeps every field as written; clearing what the board
// cannot use (expand, unknown conveyor types, warps without partner) is the board's job.
#pragma once

#include <cstdint>

#include "pro/Direction.h"
#include "pro/IntVec2.h"

struct CellInfo {
    int row = -1;
    int column = -1;
    bool enabled = false;         // bit 0: the square belongs to the board
    bool passThrough = false;     // bit 1: a disabled square that falling pieces pass over
    bool hideExitMarker = false;  // bit 2: suppresses the exit marker of bit 3
    bool exit = false;            // bit 3: collectable pieces leave the board here
    int warpIn = 0;               // bits 8-13: warp entrance id, 0 none
    int warpOut = 0;              // bits 14-19: warp exit id, 0 none
    int gravity = pro::DIR_UP;    // bits 20-23: the side pieces come from; a 0 is read as up
    int conveyor = 0;             // bits 28-31: ConveyerType, 0 none
    int expand = 0;               // bits 4-7: pro::Direction the board may grow into
    int groundShape = 0;          // bits 24-27: 0 none, else ground piece extra (its rectangle)
    pro::IntVec2 nextConveyerPos = pro::IntVec2::MINUS_ONE;
    pro::IntVec2 prevConveyerPos = pro::IntVec2::MINUS_ONE;

    void init(int row, int column, int word);

    pro::IntVec2 getPos() const { return {row, column}; }
};
