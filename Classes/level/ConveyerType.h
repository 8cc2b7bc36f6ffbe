// ConveyerType: the twelve belt squares of a conveyor, each naming the side a piece enters from
// and the side it leaves to. 0 is no conveyor; 13-15 (possible in a map word) are no belt and
// are cleared when the board is built. The board draws types 5-8 with a mirrored belt picture.
#pragma once

#include <cstdint>

#include "pro/Direction.h"

enum ConveyerType : int32_t {
    CONVEYER_NONE = 0,
    CONVEYER_LEFT_TO_RIGHT = 1,
    CONVEYER_RIGHT_TO_LEFT = 2,
    CONVEYER_TOP_TO_BOTTOM = 3,
    CONVEYER_BOTTOM_TO_TOP = 4,
    CONVEYER_BOTTOM_TO_LEFT = 5,
    CONVEYER_LEFT_TO_TOP = 6,
    CONVEYER_TOP_TO_RIGHT = 7,
    CONVEYER_RIGHT_TO_BOTTOM = 8,
    CONVEYER_LEFT_TO_BOTTOM = 9,
    CONVEYER_TOP_TO_LEFT = 10,
    CONVEYER_RIGHT_TO_TOP = 11,
    CONVEYER_BOTTOM_TO_RIGHT = 12,
};

inline constexpr int kMaxConveyerType = 12;

constexpr bool isValidConveyerType(int type) { return type >= 1 && type <= kMaxConveyerType; }

// Types 5-8 are drawn with the belt picture mirrored horizontally.
constexpr bool isMirroredConveyerType(int type) { return type >= 5 && type <= 8; }

// The side a piece enters from; DIR_NONE outside 1..12.
pro::Direction getConveyerEnterSide(int type);

// The side a piece leaves to; DIR_NONE outside 1..12.
pro::Direction getConveyerLeaveSide(int type);
