// The swap search's detector: colours per square, two of them exchanged for the time of a question.
#include "board/ExchangeProbe.h"

#include <cstdint>

#include "board/MatchFacts.h"
#include "board/MatchShapeDetect.h"

namespace {

using namespace match_facts;

constexpr int64_t kNoColor = INT64_MIN;  // below every colour value

int colorValueOf(uint64_t facts) { return static_cast<int32_t>(static_cast<uint32_t>(facts >> kColorShift)); }

// A square joins a match when its piece stands, matches at all and is not claimed, and its cell
// is there without a frozen or chained lock (the board's arm walk, joinsMatch).
int64_t joinColorOf(uint64_t facts) {
    constexpr uint64_t kMask = kHasPiece | kStanding | kMatchable | kClaimed | kHasCell | kLocked;
    constexpr uint64_t kJoins = kHasPiece | kStanding | kMatchable | kHasCell;
    return (facts & kMask) == kJoins ? colorValueOf(facts) : kNoColor;
}

}  // namespace

ExchangeProbe::ExchangeProbe(const uint64_t* facts, int rowCount, int colCount)
    : _facts(facts), _rowCount(rowCount), _colCount(colCount) {
    for (int p = 0; p < kSquares; ++p) _joinColor[p] = joinColorOf(facts[p]);
}

int ExchangeProbe::matchSizeAfterExchange(int row, int col, int exchangeA, int exchangeB) {
    if (!pro::isOnGrid(row, col)) return 0;
    // The pieces travel, the cells stay: the two squares' facts after the exchange.
    const uint64_t atA = (_facts[exchangeA] & kCellFacts) | (_facts[exchangeB] & kPieceFacts);
    const uint64_t atB = (_facts[exchangeB] & kCellFacts) | (_facts[exchangeA] & kPieceFacts);
    const int centreSquare = row * pro::kBoardCols + col;
    const uint64_t centre = centreSquare == exchangeA ? atA : (centreSquare == exchangeB ? atB : _facts[centreSquare]);
    constexpr uint64_t kCentreMask = kHasPiece | kStanding | kMatchable | kClaimed;
    constexpr uint64_t kCentre = kHasPiece | kStanding | kMatchable;
    const CandyColor color = static_cast<CandyColor>(colorValueOf(centre));
    if ((centre & kCentreMask) != kCentre || color == CandyColor::NONE) return 0;

    const int64_t savedA = _joinColor[exchangeA];
    const int64_t savedB = _joinColor[exchangeB];
    _joinColor[exchangeA] = joinColorOf(atA);
    _joinColor[exchangeB] = joinColorOf(atB);
    const auto joins = [this](int r, int c, CandyColor matchColor) {
        return pro::isOnGrid(r, c) && _joinColor[r * pro::kBoardCols + c] == toInt(matchColor);
    };
    const match_shape::MatchShape shape = match_shape::detect(joins, _rowCount, _colCount, row, col, color);
    _joinColor[exchangeA] = savedA;
    _joinColor[exchangeB] = savedB;
    return shape.size > 0 ? shape.size + 1 : 0;
}
