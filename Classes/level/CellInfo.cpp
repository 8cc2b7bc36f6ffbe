/*
 * Unpacks a map word into the fields of a square by shifting and masking, so 0x10000001 gives an
 * enabled square with conveyor 1 and gravity up.
 */
#include "level/CellInfo.h"

void CellInfo::init(int r, int c, int word) {
    const uint32_t w = static_cast<uint32_t>(word);
    row = r;
    column = c;
    enabled = (w & 0x1u) != 0;
    passThrough = (w & 0x2u) != 0;
    hideExitMarker = (w & 0x4u) != 0;
    exit = (w & 0x8u) != 0;
    expand = static_cast<int>((w >> 4) & 0xFu);
    warpIn = static_cast<int>((w >> 8) & 0x3Fu);
    warpOut = static_cast<int>((w >> 14) & 0x3Fu);
    gravity = static_cast<int>((w >> 20) & 0xFu);
    if (gravity == 0) gravity = pro::DIR_UP;
    groundShape = static_cast<int>((w >> 24) & 0xFu);
    conveyor = static_cast<int>((w >> 28) & 0xFu);
    // The word holds no belt links; resetting them drops those of an earlier init.
    nextConveyerPos = pro::IntVec2::MINUS_ONE;
    prevConveyerPos = pro::IntVec2::MINUS_ONE;
}
