// CandyType: what a piece is and which class implements it, with the fixed numbers that level
// files and code compare. Also the value-range groups other modules ask about (special pieces,
// coloured pieces, collectable kinds, big pieces) and the layer of a cell each type lives in.
#pragma once

#include <cstdint>

enum class CandyType : int32_t {
    NONE = 0,
    COLOR = 1,
    HORIZONTAL = 2,
    VERTICAL = 3,
    BOMB = 4,
    PLANE = 5,
    JAR = 6,
    COLOR_BOX = 7,
    PADLOCK = 8,
    TIMEBOMB = 9,
    RAINBOW = 10,
    STONE = 11,
    DROP = 12,
    WOODEN_BOX = 13,
    FIREPLACE = 14,
    KEYBAG = 15,
    COMPASS = 16,
    CROWN = 17,
    LETTER = 18,
    CRYSTAL = 19,
    IRON_BOX = 20,
    LAVA = 21,
    MIRROR = 22,
    BEAR = 23,
    LAMP = 24,
    BUTTON = 25,
    KEY = 26,
    GOLDBAR = 27,
    BOOK = 28,
    VAULT = 29,
    BIGCUP = 30,
    BOOKSHELF = 31,
    UMBRELLA = 32,
    GROUND = 33,
    TILE = 34,
    JELLY = 35,
    ICE_COOKIE = 36,
    FROZEN = 37,
    TIED = 38,
    CHAINED = 39,
};

inline constexpr int kCandyTypeCount = 40;  // values 0..39

// The layer of a cell a piece of a type goes to.
enum class CandyLayer : int32_t {
    NONE = 0,  // type 0 and unknown values
    MAIN,      // types 1-32: the one movable or blocking piece (the cell's candy)
    GROUND,    // type 33
    BOTTOM,    // types 34-36: floor layers under the main piece
    TOP,       // types 37-39: stacked covers over the main piece
};

constexpr int toInt(CandyType type) { return static_cast<int>(type); }

// True for 1..39.
constexpr bool isValidCandyType(CandyType type) { return toInt(type) >= 1 && toInt(type) <= 39; }

// Matchable pieces that fire an effect: line pieces, bomb, plane and rainbow (2-5 and 10).
constexpr bool isSpecialCandyType(CandyType type) {
    return (toInt(type) >= 2 && toInt(type) <= 5) || type == CandyType::RAINBOW;
}

// The coloured pieces, types 1-9. All but the jar always carry a colour on the board.
constexpr bool isColoredCandyType(CandyType type) { return toInt(type) >= 1 && toInt(type) <= 9; }

// Types 1-9 except the jar receive a colour from the level's table when they arrive without one.
constexpr bool needsCandyColor(CandyType type) { return isColoredCandyType(type) && type != CandyType::JAR; }

// The kinds a level can collect as targets, types 1-33.
constexpr bool isTargetableCandyType(CandyType type) { return toInt(type) >= 1 && toInt(type) <= 33; }

// Pieces spanning several cells, types 29-32 (extra 0 on the master cell, 1 elsewhere).
constexpr bool isBigCandyType(CandyType type) { return toInt(type) >= 29 && toInt(type) <= 32; }

constexpr CandyLayer getCandyLayer(CandyType type) {
    const int t = toInt(type);
    if (t >= 1 && t <= 32) return CandyLayer::MAIN;
    if (t == 33) return CandyLayer::GROUND;
    if (t >= 34 && t <= 36) return CandyLayer::BOTTOM;
    if (t >= 37 && t <= 39) return CandyLayer::TOP;
    return CandyLayer::NONE;
}

// The enumerator name ("COLOR", "JAR", ...), or "?" for a value outside 0..39. For tools and
// test messages.
const char* getCandyTypeName(CandyType type);
