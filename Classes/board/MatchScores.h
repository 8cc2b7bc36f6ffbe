// MatchScores: the cascade scan's match search, kept from one frame to the next. The score of a
// square (the size of the match through its piece, 0 for none) depends only on a few facts of the
// squares in its row, its column and its four diagonal neighbours. The structure keeps the facts
// and the scores it last saw and, when facts change, asks again only the squares that see a
// changed square; every score it holds equals a fresh search of the same facts.
#pragma once

#include <cstdint>

#include "pro/IntVec2.h"

class Cell;
class CandySprite;

class MatchScores {
public:
    static constexpr int kSquares = pro::kBoardCellCount;

    // What the search reads of one square: whether the cell is there, plays and is free of
    // frozen and chained locks, and whether its middle piece is there, stands, matches at all,
    // and its colour. Either pointer may be null.
    static uint64_t squareFacts(const Cell* cell, const CandySprite* candy);
    // The score of one square from the facts of all squares (row-major), with no piece claimed
    // by a group: what Board::getExplosionPossibilities gives that square on such a board.
    static int scoreAt(const uint64_t* facts, int rowCount, int colCount, int row, int col);

    // Brings every score up to date with the facts (kSquares of them, row-major) of a board with
    // the given bounding box counts. True when any fact differs from the last update's (always
    // on the first update and after a change of the counts).
    bool update(const uint64_t* facts, int rowCount, int colCount);
    // The scores of the last update, row-major; all 0 before the first.
    const int* scores() const { return _scores; }
    bool anyMatch() const { return _matchCount > 0; }

private:
    uint64_t _facts[kSquares] = {};
    int _scores[kSquares] = {};
    int _matchCount = 0;  // squares with a score above 0
    int _rowCount = -1;   // -1: no update yet
    int _colCount = -1;

    void setScore(int square, int score);
};
