// Grid positions and grid offsets on a board: x is the row (0 at the top, growing downwards),
// y is the column (0 at the left, growing to the right). A plain value, copied everywhere.
// MINUS_ONE marks an empty position wherever a position field may be empty.
#pragma once

#include <cstdint>

namespace pro {

// A board is at most 10 rows by 9 columns; every grid access checks positions against this.
inline constexpr int kBoardRows = 10;
inline constexpr int kBoardCols = 9;
// Squares of the full grid; a square's row-major index is row x kBoardCols + column.
inline constexpr int kBoardCellCount = kBoardRows * kBoardCols;

struct IntVec2 {
    int32_t x = 0;  // row
    int32_t y = 0;  // column

    constexpr IntVec2() = default;
    constexpr IntVec2(int32_t row, int32_t column) : x(row), y(column) {}

    static const IntVec2 ZERO;
    static const IntVec2 ONE;
    static const IntVec2 MINUS_ONE;

    constexpr bool operator==(const IntVec2&) const = default;
    constexpr IntVec2 operator+(const IntVec2& o) const { return {x + o.x, y + o.y}; }
    constexpr IntVec2 operator-(const IntVec2& o) const { return {x - o.x, y - o.y}; }
    constexpr IntVec2& operator+=(const IntVec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }

    // True for a position inside the 10 x 9 grid.
    constexpr bool isOnGrid() const { return x >= 0 && x < kBoardRows && y >= 0 && y < kBoardCols; }
};

inline constexpr IntVec2 IntVec2::ZERO{0, 0};
inline constexpr IntVec2 IntVec2::ONE{1, 1};
inline constexpr IntVec2 IntVec2::MINUS_ONE{-1, -1};

constexpr bool isOnGrid(int row, int column) {
    return row >= 0 && row < kBoardRows && column >= 0 && column < kBoardCols;
}

}  // namespace pro
