// CandyColor: NONE and the six piece colours, with the tint of each (score labels).
// Asset names index colours from 0, so the asset index of a colour is colour - 1.
#pragma once

#include <cstdint>

enum class CandyColor : int32_t {
    NONE = 0,
    GREEN = 1,
    BLUE = 2,
    RED = 3,
    YELLOW = 4,
    PURPLE = 5,
    ORANGE = 6,
};

inline constexpr int kCandyColorCount = 6;  // piece colours 1..6

constexpr int toInt(CandyColor color) { return static_cast<int>(color); }

// True for the six piece colours 1..6.
constexpr bool isPieceColor(CandyColor color) { return toInt(color) >= 1 && toInt(color) <= kCandyColorCount; }
constexpr bool isPieceColor(int color) { return color >= 1 && color <= kCandyColorCount; }

struct CandyTint {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// Indexed by CandyColor 0..6; use getCandyTint for values that may be out of range.
extern const CandyTint gCandyColors[kCandyColorCount + 1];

// The tint of a colour; white (the tint of NONE) for any value outside 0..6.
CandyTint getCandyTint(CandyColor color);

// Lower-case colour name ("green", ...), "none" for 0, "?" outside 0..6. For tools.
const char* getCandyColorName(CandyColor color);
