// ExchangeProbe: the match detector for the search over every swap. It reads the facts of all
// squares once (board/MatchFacts.h) and answers, for any two squares whose pieces would change
// places, what Board::canBeBroken would answer on a square after the exchange, without moving
// a piece. It holds no pointers to pieces; its answers stand only while the board is unchanged.
#pragma once

#include <cstdint>

#include "pro/IntVec2.h"

class ExchangeProbe {
public:
    // `facts`: one per square, row-major, with claims (match_facts::squareFactsWithClaim).
    ExchangeProbe(const uint64_t* facts, int rowCount, int colCount);

    // The size of the match through the piece on (row, col) once the pieces of squares
    // `exchangeA` and `exchangeB` (row-major indices) have changed places; 0 for none. Claimed
    // pieces join nothing; as with canBeBroken, the centre's own cell is not asked.
    int matchSizeAfterExchange(int row, int col, int exchangeA, int exchangeB);

private:
    static constexpr int kSquares = pro::kBoardCellCount;
    const uint64_t* _facts;
    int _rowCount;
    int _colCount;
    // Per square the colour whose match it joins, or a value no colour has (no piece that may
    // join, or a lock).
    int64_t _joinColor[kSquares];
};
