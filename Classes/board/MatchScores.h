// MatchScores: the cascade scan's match search, kept from one frame to the next. The score of a
// square (the size of the match through its piece, 0 for none) depends only on a few facts of the
// squares in its row, its column and its four diagonal neighbours. The structure keeps the facts
// it last saw and bit masks of the links between neighbouring pieces of one colour; when facts
// change it mends only the links of the changed squares, the masks pick the few squares that can
// score at all, and only those walk their arms.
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
    // Per row (bit = column), the squares of the last update whose piece can score at all: a
    // valid centre with two linked pieces on one line, or one on each line with the diagonal
    // between them (a square). Every square with a score above 0 is among them.
    void candidateRows(uint16_t* rows) const;

private:
    static constexpr int kRows = pro::kBoardRows;
    static constexpr int kCols = pro::kBoardCols;

    uint64_t _facts[kSquares] = {};
    int _scores[kSquares] = {};
    int _rowCount = -1;  // -1: no update yet
    int _colCount = -1;
    // Two neighbours are linked when their keys are equal: the colour of a square that joins a
    // match, and a value of its own (never equal to another's) for one that does not.
    uint64_t _keys[kSquares] = {};
    uint16_t _centres[kRows] = {};    // bit = column: a centre that may score (joins, plays, coloured)
    uint16_t _linkRight[kRows] = {};  // bit c: (row, c) and (row, c + 1) are linked
    uint16_t _linkDown[kRows] = {};   // bit c: (row, c) and (row + 1, c) are linked
    // The squares with a score above 0, so that the next update clears only those.
    int _matchCount = 0;
    uint8_t _matched[kSquares] = {};

    void takeFacts(int p, uint64_t facts);
    void mendLinks(int p);
};
