// The search over the facts of the squares (the same shape rules as canBeBroken).
#include "board/MatchScores.h"

#include <algorithm>

#include "board/MatchFacts.h"
#include "board/MatchShapeDetect.h"

namespace {

using namespace match_facts;

CandyColor colorOf(uint64_t facts) {
    return static_cast<CandyColor>(static_cast<int32_t>(static_cast<uint32_t>(facts >> kColorShift)));
}

// A square joins a match of `color` when its piece stands, matches at all and has that colour,
// and its cell is there without a lock (the cell need not play: the board's arm walk does not
// ask). Claims are not among the facts: the search runs with none.
constexpr uint64_t kJoinMask = kHasPiece | kStanding | kMatchable | kHasCell | kLocked;
constexpr uint64_t kJoins = kHasPiece | kStanding | kMatchable | kHasCell;
// The centre also needs its cell playing, and a colour.
constexpr uint64_t kCentreMask = kJoinMask | kEnabled;
constexpr uint64_t kCentre = kJoins | kEnabled;

}  // namespace

int MatchScores::scoreAt(const uint64_t* facts, int rowCount, int colCount, int row, int col) {
    if (!pro::isOnGrid(row, col)) return 0;
    const uint64_t centre = facts[row * pro::kBoardCols + col];
    const CandyColor color = colorOf(centre);
    if ((centre & kCentreMask) != kCentre || color == CandyColor::NONE) return 0;
    const auto joins = [facts](int r, int c, CandyColor matchColor) {
        if (!pro::isOnGrid(r, c)) return false;
        const uint64_t square = facts[r * pro::kBoardCols + c];
        return (square & kJoinMask) == kJoins && colorOf(square) == matchColor;
    };
    const match_shape::MatchShape shape = match_shape::detect(joins, rowCount, colCount, row, col, color);
    return shape.size > 0 ? shape.size + 1 : 0;
}

inline bool MatchScores::extends(int p, int from) const { return _joinsOwn[from] && _colors[from] == _colors[p]; }

void MatchScores::measureRow(int row) {
    const int first = row * kCols;
    _left[first] = 0;
    for (int p = first + 1; p < first + kCols; ++p) _left[p] = extends(p, p - 1) ? _left[p - 1] + 1 : 0;
    _right[first + kCols - 1] = 0;
    for (int p = first + kCols - 2; p >= first; --p) _right[p] = extends(p, p + 1) ? _right[p + 1] + 1 : 0;
}

void MatchScores::measureColumn(int col) {
    _up[col] = 0;
    for (int p = col + kCols; p < kSquares; p += kCols) _up[p] = extends(p, p - kCols) ? _up[p - kCols] + 1 : 0;
    const int last = (kRows - 1) * kCols + col;
    _down[last] = 0;
    for (int p = last - kCols; p >= 0; p -= kCols) _down[p] = extends(p, p + kCols) ? _down[p + kCols] + 1 : 0;
}

inline int MatchScores::scoreFromArms(int p) const {
    if ((_facts[p] & kCentreMask) != kCentre || _colors[p] == CandyColor::NONE) return 0;
    match_shape::MatchShape shape;
    shape.left = _left[p];
    shape.right = _right[p];
    shape.up = _up[p];
    shape.down = _down[p];
    // Arms of at most one piece on each line make nothing but, perhaps, a square.
    const int h = shape.left + shape.right;
    const int v = shape.up + shape.down;
    if (h < 2 && v < 2 && (h == 0 || v == 0)) return 0;
    const auto joins = [this](int r, int c, CandyColor matchColor) {
        if (!pro::isOnGrid(r, c)) return false;
        const int q = r * kCols + c;
        return _joinsOwn[q] && _colors[q] == matchColor;
    };
    match_shape::classify(joins, _rowCount, _colCount, p / kCols, p % kCols, _colors[p], shape);
    return shape.size > 0 ? shape.size + 1 : 0;
}

bool MatchScores::update(const uint64_t* facts, int rowCount, int colCount) {
    const bool fresh = rowCount != _rowCount || colCount != _colCount;
    bool rescore[kSquares] = {};  // beside a changed square: its square shapes may have changed
    bool rowChanged[kRows] = {};
    bool colChanged[kCols] = {};
    bool any = false;
    for (int p = 0; p < kSquares; ++p) {
        if (!fresh && facts[p] == _facts[p]) continue;
        const int row = p / kCols;
        const int col = p % kCols;
        rowChanged[row] = colChanged[col] = any = true;
        for (const int dRow : {-1, 1}) {
            for (const int dCol : {-1, 1}) {
                if (pro::isOnGrid(row + dRow, col + dCol)) rescore[p + dRow * kCols + dCol] = true;
            }
        }
        _facts[p] = facts[p];
        _joinsOwn[p] = (facts[p] & kJoinMask) == kJoins;
        _colors[p] = colorOf(facts[p]);
    }
    if (!any) return false;
    _rowCount = rowCount;
    _colCount = colCount;

    // A square's arm towards a side is one longer than its neighbour's arm on that side when the
    // neighbour joins the square's colour (then both have the same colour), so one walk per line
    // measures the arms of all its squares; only the lines through a changed square change.
    for (int row = 0; row < kRows; ++row) {
        if (rowChanged[row]) measureRow(row);
    }
    for (int col = 0; col < kCols; ++col) {
        if (colChanged[col]) measureColumn(col);
    }
    // A score reads the arms of its square and, for a square shape, its four diagonal
    // neighbours: it changes only in a changed line or beside a changed square.
    for (int row = 0, p = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col, ++p) {
            if (!rowChanged[row] && !colChanged[col] && !rescore[p]) continue;
            const int score = scoreFromArms(p);
            _matchCount += (score > 0 ? 1 : 0) - (_scores[p] > 0 ? 1 : 0);
            _scores[p] = score;
        }
    }
    return true;
}
