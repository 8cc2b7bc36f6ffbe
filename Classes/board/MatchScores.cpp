// The search over the facts of the squares (the same shape rules as canBeBroken).
#include "board/MatchScores.h"

#include <cassert>
#include <cstring>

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

constexpr int kRows = pro::kBoardRows;
constexpr int kCols = pro::kBoardCols;
constexpr uint32_t kRowBits = (1u << kCols) - 1;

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

// A link joins two neighbouring squares that both join a match and have the same colour. A
// valid centre joins too, so its arm towards a side is the run of links from it on that side
// (each piece of the run has the centre's colour by the links before it). A match needs an arm
// of two or arms on both sides of a line (size 2 and more), or a square: an arm on each line and
// the diagonal between them linked to both arms (the exact walk also asks the box counts).
void MatchScores::candidateRows(uint16_t* rows) const {
    for (int row = 0; row < kRows; ++row) {
        const uint32_t right = _linkRight[row];
        const uint32_t left = (right << 1) & kRowBits;
        const uint32_t h2 = (left & (left << 1)) | (right & (right >> 1)) | (left & right);
        const uint32_t up = row > 0 ? _linkDown[row - 1] : 0;
        const uint32_t up2 = row > 1 ? _linkDown[row - 2] : 0;
        const uint32_t down = _linkDown[row];
        const uint32_t down2 = row + 1 < kRows ? _linkDown[row + 1] : 0;
        const uint32_t v2 = (up & up2) | (down & down2) | (up & down);
        // The diagonal of a square is linked to the centre's arm beside it.
        const uint32_t square = (left & up & (up << 1)) | (right & up & (up >> 1)) |
                                (left & down & (down << 1)) | (right & down & (down >> 1));
        rows[row] = static_cast<uint16_t>(_centres[row] & (h2 | v2 | square));
    }
}

namespace {

void setBit(uint16_t& bits, int col, bool on) {
    bits = static_cast<uint16_t>(on ? bits | 1u << col : bits & ~(1u << col));
}

}  // namespace

inline void MatchScores::takeFacts(int p, uint64_t facts) {
    _facts[p] = facts;
    // A square that does not join gets its own index with bit 32 set: no colour (32 bits wide)
    // and no other square has that key, so it links to nothing.
    _keys[p] = (facts & kJoinMask) == kJoins ? facts >> kColorShift : uint64_t{1} << 32 | static_cast<uint64_t>(p);
    setBit(_centres[p / kCols], p % kCols, (facts & kCentreMask) == kCentre && (facts >> kColorShift) != 0);
}

// The links of a square with its four neighbours, after the keys of all changed squares are in.
inline void MatchScores::mendLinks(int p) {
    const int row = p / kCols;
    const int col = p % kCols;
    if (col > 0) setBit(_linkRight[row], col - 1, _keys[p - 1] == _keys[p]);
    if (col + 1 < kCols) setBit(_linkRight[row], col, _keys[p] == _keys[p + 1]);
    if (row > 0) setBit(_linkDown[row - 1], col, _keys[p - kCols] == _keys[p]);
    if (row + 1 < kRows) setBit(_linkDown[row], col, _keys[p] == _keys[p + kCols]);
}

bool MatchScores::update(const uint64_t* facts, int rowCount, int colCount) {
    const bool first = _rowCount < 0;
    const bool fresh = rowCount != _rowCount || colCount != _colCount;
    if (!fresh && std::memcmp(facts, _facts, sizeof _facts) == 0) return false;
    _rowCount = rowCount;
    _colCount = colCount;

    // The box counts only bound the square shapes, which the exact walk asks: a change of them
    // alone leaves the links as they are.
    uint8_t changed[kSquares];
    int changedCount = 0;
    // Without a branch per square: which squares changed is data, not a pattern to predict.
    for (int p = 0; p < kSquares; ++p) {
        changed[changedCount] = static_cast<uint8_t>(p);
        changedCount += first || facts[p] != _facts[p] ? 1 : 0;
    }
    for (int i = 0; i < changedCount; ++i) takeFacts(changed[i], facts[changed[i]]);
    for (int i = 0; i < changedCount; ++i) mendLinks(changed[i]);

    for (int i = 0; i < _matchCount; ++i) _scores[_matched[i]] = 0;
    _matchCount = 0;
    // Only the candidates can score; on most boards they are few, and each walks its arms.
    uint16_t candidates[kRows];
    candidateRows(candidates);
    for (int row = 0; row < kRows; ++row) {
        for (uint32_t bits = candidates[row]; bits != 0; bits &= bits - 1) {
            const int col = __builtin_ctz(bits);
            const int score = scoreAt(facts, rowCount, colCount, row, col);
            if (score <= 0) continue;
            const int p = row * kCols + col;
            _scores[p] = score;
            _matched[_matchCount++] = static_cast<uint8_t>(p);
        }
    }
#ifndef NDEBUG
    for (int p = 0; p < kSquares; ++p) {
        assert(_scores[p] == scoreAt(facts, rowCount, colCount, p / kCols, p % kCols) &&
               "a square that scores was not among the candidates");
    }
#endif
    return true;
}
