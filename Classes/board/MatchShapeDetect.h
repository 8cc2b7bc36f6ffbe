// The shape of the match through one square, found by walking the arms from it. Written once for
// any source of squares: the board's own pieces (canBeBroken) and the facts the cascade scan keeps
// of them (MatchScores) ask the same walk, so both always give the same answer. `joins(row, col,
// color)` says whether the square holds a piece that joins a match of that colour; it is only
// ever asked about squares in the centre's row, its column and its four diagonal neighbours.
#pragma once

#include "board/BoardTypes.h"
#include "level/CandyColor.h"

namespace match_shape {

// The shape the detector found around one piece. Arms count the pieces beyond the centre.
struct MatchShape {
    int convertType = CONVERT_NONE;
    int size = 0;  // 0: no match; otherwise the number of pieces without the centre
    int up = 0;
    int left = 0;
    int down = 0;
    int right = 0;
    int corner = 0;  // the diagonal that completes a square: 1 up-left, 2 up-right, 3 down-left, 4 down-right
};

template <class Joins>
int countArm(const Joins& joins, int row, int col, int dRow, int dCol, CandyColor color) {
    int count = 0;
    for (int r = row + dRow, c = col + dCol; joins(r, c, color); r += dRow, c += dCol) ++count;
    return count;
}

// Which diagonal completes a 2 x 2 square with the arms, tested up-left, up-right, down-left,
// down-right; 0 when none does. The lower and right limits are the bounding box counts used as
// indices, as everywhere on the board.
template <class Joins>
int findSquareCorner(const Joins& joins, int rowCount, int colCount, int row, int col, CandyColor color,
                     const MatchShape& arms) {
    const bool lastRow = row >= rowCount - 1;
    const bool lastCol = col >= colCount - 1;
    if (arms.left >= 1 && arms.up >= 1 && row > 0 && col > 0 && joins(row - 1, col - 1, color)) return 1;
    if (arms.right >= 1 && arms.up >= 1 && row > 0 && !lastCol && joins(row - 1, col + 1, color)) return 2;
    if (arms.left >= 1 && arms.down >= 1 && col > 0 && !lastRow && joins(row + 1, col - 1, color)) return 3;
    if (arms.right >= 1 && arms.down >= 1 && !lastRow && !lastCol && joins(row + 1, col + 1, color)) return 4;
    return 0;
}

// Lines of four, five and crossings win over a square; a square wins over a plain three through
// the same piece. Arms of length one never count as a crossing line.
template <class Joins>
void classify(const Joins& joins, int rowCount, int colCount, int row, int col, CandyColor color, MatchShape& shape) {
    const int h = shape.left + shape.right;
    const int v = shape.up + shape.down;
    auto crossing = [](int arm) { return arm >= 2 ? arm : 0; };
    if (h >= v) {
        if (h >= 6) {
            shape.convertType = CONVERT_RAINBOW;
            shape.size = h;
        } else if (h == 4 || h == 5) {
            shape.convertType = CONVERT_RAINBOW;
            shape.size = h + crossing(shape.up) + crossing(shape.down);
        } else if (h == 3) {
            shape.convertType = v >= 2 ? CONVERT_BOMB : CONVERT_VERTICAL;
            shape.size = v >= 2 ? h + v : h;
        } else if (h == 2 && v == 2) {
            shape.convertType = CONVERT_BOMB;
            shape.size = 4;
        }
    } else {
        if (v >= 6) {
            shape.convertType = CONVERT_RAINBOW;
            shape.size = v;
        } else if (v == 4 || v == 5) {
            shape.convertType = CONVERT_RAINBOW;
            shape.size = v + crossing(shape.left) + crossing(shape.right);
        } else if (v == 3) {
            shape.convertType = h >= 2 ? CONVERT_BOMB : CONVERT_HORIZONTAL;
            shape.size = h >= 2 ? v + h : v;
        }
    }
    if (shape.size > 0) return;
    if (h >= 1 && v >= 1) {
        shape.corner = findSquareCorner(joins, rowCount, colCount, row, col, color, shape);
        if (shape.corner != 0) {
            shape.convertType = CONVERT_PLANE;
            shape.size = 3;
            return;
        }
    }
    if (h == 2 || v == 2) {
        shape.convertType = CONVERT_NONE;
        shape.size = 2;
    }
}

// The whole shape through the centre square, whose piece has `color`.
template <class Joins>
MatchShape detect(const Joins& joins, int rowCount, int colCount, int row, int col, CandyColor color) {
    MatchShape shape;
    shape.left = countArm(joins, row, col, 0, -1, color);
    shape.right = countArm(joins, row, col, 0, 1, color);
    shape.up = countArm(joins, row, col, -1, 0, color);
    shape.down = countArm(joins, row, col, 1, 0, color);
    classify(joins, rowCount, colCount, row, col, color, shape);
    return shape;
}

}  // namespace match_shape
