// MatchScores: the cascade scan's match search, kept from one frame to the next. The score of a
// square (the size of the match through its piece, 0 for none) depends only on a few facts of the
// squares in its row, its column and its four diagonal neighbours. The structure keeps the facts
// it last saw and the arm lengths of every square; when facts change it measures again only the
// rows and columns through a changed square and scores again only the squares that see one.
#pragma once

#include <cstdint>

#include "level/CandyColor.h"
#include "pro/IntVec2.h"

class MatchScores {
public:
    static constexpr int kSquares = pro::kBoardCellCount;

    // The facts of each square are match_facts::squareFacts (board/MatchFacts.h).
    // The score of one square from the facts of all squares (row-major), with no piece claimed
    // by a group: what Board::getExplosionPossibilities gives that square on such a board. It
    // walks the arms from that square alone; update gives the same scores for all squares.
    static int scoreAt(const uint64_t* facts, int rowCount, int colCount, int row, int col);

    // Brings every score up to date with the facts (kSquares of them, row-major) of a board with
    // the given bounding box counts. True when any fact differs from the last update's (always
    // on the first update and after a change of the counts); false leaves the scores as they are.
    bool update(const uint64_t* facts, int rowCount, int colCount);
    // The scores of the last update, row-major; all 0 before the first.
    const int* scores() const { return _scores; }
    bool anyMatch() const { return _matchCount > 0; }

private:
    static constexpr int kRows = pro::kBoardRows;
    static constexpr int kCols = pro::kBoardCols;

    uint64_t _facts[kSquares] = {};
    int _scores[kSquares] = {};
    int _matchCount = 0;  // squares with a score above 0
    int _rowCount = -1;   // -1: no update yet
    int _colCount = -1;
    // Per square, from its facts: whether it joins a match of its own colour, and that colour;
    // and the arms of the match a piece there would have (squares beyond it joining its colour).
    bool _joinsOwn[kSquares] = {};
    CandyColor _colors[kSquares] = {};
    int _left[kSquares] = {};
    int _right[kSquares] = {};
    int _up[kSquares] = {};
    int _down[kSquares] = {};

    bool extends(int p, int from) const;
    void measureRow(int row);
    void measureColumn(int col);
    int scoreFromArms(int p) const;
};
