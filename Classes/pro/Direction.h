// Grid directions as single bits, so that sets of them fit in one int: the four sides
// (Direction), the eight neighbours (Direction8, same bits for the sides) and the axis sets
// of a delayed cell destruction (TDirection). Also the row and column step of each direction.
#pragma once

#include "pro/IntVec2.h"

namespace pro {

enum Direction : int {
    DIR_NONE = 0,
    DIR_UP = 1,
    DIR_LEFT = 2,
    DIR_DOWN = 4,
    DIR_RIGHT = 8,
};

enum Direction8 : int {
    DIR8_NONE = 0,
    DIR8_UP = 1,
    DIR8_LEFT = 2,
    DIR8_DOWN = 4,
    DIR8_RIGHT = 8,
    DIR8_UP_LEFT = 16,
    DIR8_DOWN_LEFT = 32,
    DIR8_DOWN_RIGHT = 64,
    DIR8_UP_RIGHT = 128,
};

// Along which axes a delayed destruction travels: line pieces pass 5 or 10, bombs 15.
enum TDirection : int {
    TDIR_NONE = 0,
    TDIR_VERTICAL = DIR_UP | DIR_DOWN,
    TDIR_HORIZONTAL = DIR_LEFT | DIR_RIGHT,
    TDIR_ALL = TDIR_VERTICAL | TDIR_HORIZONTAL,
};

// The order of every walk over the neighbours: up, left, down, right, then the diagonals
// up-left, down-left, down-right, up-right (bit 0 to bit 7).
inline constexpr Direction kDirections4[4] = {DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT};
inline constexpr Direction8 kDirections8[8] = {
    DIR8_UP, DIR8_LEFT, DIR8_DOWN, DIR8_RIGHT, DIR8_UP_LEFT, DIR8_DOWN_LEFT, DIR8_DOWN_RIGHT, DIR8_UP_RIGHT,
};

// True when the value is exactly one of the eight direction bits (DIR_* values included).
constexpr bool isDirection8(int direction) {
    return direction > 0 && direction <= DIR8_UP_RIGHT && (direction & (direction - 1)) == 0;
}

// True when the value is exactly one of the four side bits.
constexpr bool isDirection4(int direction) {
    return direction == DIR_UP || direction == DIR_LEFT || direction == DIR_DOWN || direction == DIR_RIGHT;
}

// The row and column step of a single direction bit (Direction or Direction8); ZERO for any
// other value, which means "no direction".
constexpr IntVec2 getDirectionOffset(int direction) {
    switch (direction) {
    case DIR8_UP: return {-1, 0};
    case DIR8_LEFT: return {0, -1};
    case DIR8_DOWN: return {1, 0};
    case DIR8_RIGHT: return {0, 1};
    case DIR8_UP_LEFT: return {-1, -1};
    case DIR8_DOWN_LEFT: return {1, -1};
    case DIR8_DOWN_RIGHT: return {1, 1};
    case DIR8_UP_RIGHT: return {-1, 1};
    default: return IntVec2::ZERO;
    }
}

// The direction pointing the other way (up <-> down, left <-> right, diagonals likewise);
// DIR_NONE (0) for any value that is not a single direction bit.
constexpr int getOppositeDirection(int direction) {
    switch (direction) {
    case DIR8_UP: return DIR8_DOWN;
    case DIR8_LEFT: return DIR8_RIGHT;
    case DIR8_DOWN: return DIR8_UP;
    case DIR8_RIGHT: return DIR8_LEFT;
    case DIR8_UP_LEFT: return DIR8_DOWN_RIGHT;
    case DIR8_DOWN_LEFT: return DIR8_UP_RIGHT;
    case DIR8_DOWN_RIGHT: return DIR8_UP_LEFT;
    case DIR8_UP_RIGHT: return DIR8_DOWN_LEFT;
    default: return DIR_NONE;
    }
}

}  // namespace pro
