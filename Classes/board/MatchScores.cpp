// The facts of a square as bits, and the search over them (the same shape walk as canBeBroken).
#include "board/MatchScores.h"

#include "board/Cell.h"
#include "board/MatchShapeDetect.h"
#include "candy/CandySprite.h"

namespace {

constexpr uint64_t kHasPiece = 1u << 0;
constexpr uint64_t kStanding = 1u << 1;
constexpr uint64_t kMatchable = 1u << 2;
constexpr uint64_t kHasCell = 1u << 3;
constexpr uint64_t kEnabled = 1u << 4;
constexpr uint64_t kLocked = 1u << 5;  // a frozen or chained cover holds the square
constexpr int kColorShift = 32;        // the colour's full value in the upper half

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

uint64_t MatchScores::squareFacts(const Cell* cell, const CandySprite* candy) {
    uint64_t facts = 0;
    if (candy) {
        facts = kHasPiece | (candy->isStanding() ? kStanding : 0) | (candy->isMatchable() ? kMatchable : 0) |
                static_cast<uint64_t>(static_cast<uint32_t>(toInt(candy->getColor()))) << kColorShift;
    }
    if (cell) facts |= kHasCell | (cell->enabled ? kEnabled : 0) | (cell->_explodeLock > 0 ? kLocked : 0);
    return facts;
}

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

void MatchScores::setScore(int square, int score) {
    _matchCount += (score > 0 ? 1 : 0) - (_scores[square] > 0 ? 1 : 0);
    _scores[square] = score;
}

bool MatchScores::update(const uint64_t* facts, int rowCount, int colCount) {
    constexpr int kRows = pro::kBoardRows;
    constexpr int kCols = pro::kBoardCols;
    const bool fresh = rowCount != _rowCount || colCount != _colCount;
    bool changed[kRows][kCols] = {};
    bool rowChanged[kRows] = {};
    bool colChanged[kCols] = {};
    bool any = fresh;
    for (int p = 0; p < kSquares; ++p) {
        if (!fresh && facts[p] == _facts[p]) continue;
        const int row = p / kCols;
        const int col = p % kCols;
        changed[row][col] = rowChanged[row] = colChanged[col] = true;
        any = true;
        _facts[p] = facts[p];
    }
    if (!any) return false;
    _rowCount = rowCount;
    _colCount = colCount;

    // A square's arms run along its row and its column, and a square shape reaches its four
    // diagonal neighbours: a score can change only where one of those squares changed.
    const auto changedAt = [&changed](int row, int col) { return pro::isOnGrid(row, col) && changed[row][col]; };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const bool seesChange = rowChanged[row] || colChanged[col] || changedAt(row - 1, col - 1) ||
                                    changedAt(row - 1, col + 1) || changedAt(row + 1, col - 1) ||
                                    changedAt(row + 1, col + 1);
            if (seesChange) setScore(row * kCols + col, scoreAt(_facts, rowCount, colCount, row, col));
        }
    }
    return true;
}
