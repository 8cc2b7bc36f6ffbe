// The match detector of Board: whether the piece on a square stands in a match, of which shape
// (the shape names the special piece the match makes), and which pieces belong to it. It serves
// the player's swap, the cascade scan, the search for a move and the initial colour repair, so it
// runs up to 180 times per search: it walks at most nine squares per arm and allocates nothing
// unless the caller asks for the list of pieces.
#include <cassert>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/MatchShapeDetect.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "pro/Math.h"

using pro::IntVec2;

namespace {

using match_shape::MatchShape;

// A piece joins a match of `color` when it sits in the middle layer, matches at all, has that
// colour, is not claimed by another group, stands still, and no frozen or chained cover holds it.
bool joinsMatch(const Board& board, int row, int col, CandyColor color) {
    if (!pro::isOnGrid(row, col)) return false;
    const CandySprite* candy = board._candies[row][col];
    if (!candy || candy->getColor() != color || candy->isReserved() || !candy->isStanding()) return false;
    const Cell* cell = board._cells[row][col];
    if (!cell || cell->_explodeLock > 0) return false;
    return candy->isMatchable();
}

void addColumnRange(const Board& board, pro::List<CandySprite*>& out, int col, int fromRow, int toRow, int skipRow) {
    for (int r = fromRow; r <= toRow; ++r) {
        if (r != skipRow) out.add(board._candies[r][col]);
    }
}

void addRowRange(const Board& board, pro::List<CandySprite*>& out, int row, int fromCol, int toCol, int skipCol) {
    for (int c = fromCol; c <= toCol; ++c) {
        if (c != skipCol) out.add(board._candies[row][c]);
    }
}

// The members after the centre: the arms of the shape in a fixed order (top to bottom, left to
// right), so that the group and the special piece it makes are the same on every run.
void fillMembers(const Board& board, int row, int col, const MatchShape& s, pro::List<CandySprite*>& out) {
    const int h = s.left + s.right;
    const int v = s.up + s.down;
    auto vertical = [&] { addColumnRange(board, out, col, row - s.up, row + s.down, row); };
    auto horizontal = [&] { addRowRange(board, out, row, col - s.left, col + s.right, col); };
    switch (s.convertType) {
    case CONVERT_NONE:
        if (v > h) vertical();
        else horizontal();
        break;
    case CONVERT_HORIZONTAL: vertical(); break;
    case CONVERT_VERTICAL: horizontal(); break;
    case CONVERT_BOMB:
        vertical();
        horizontal();
        break;
    case CONVERT_RAINBOW:
        if (v > h) {
            vertical();
            if (s.left >= 2) addRowRange(board, out, row, col - s.left, col - 1, col);
            if (s.right >= 2) addRowRange(board, out, row, col + 1, col + s.right, col);
        } else {
            horizontal();
            if (s.up >= 2) addColumnRange(board, out, col, row - s.up, row - 1, row);
            if (s.down >= 2) addColumnRange(board, out, col, row + 1, row + s.down, row);
        }
        break;
    case CONVERT_PLANE: {
        vertical();
        horizontal();
        static constexpr int kCornerRow[5] = {0, -1, -1, 1, 1};
        static constexpr int kCornerCol[5] = {0, -1, 1, -1, 1};
        out.add(board._candies[row + kCornerRow[s.corner]][col + kCornerCol[s.corner]]);
        break;
    }
    default: break;
    }
}

// Descriptor arms per shape: a plain line names only its own direction (the row wins a tie),
// line pieces their line, bombs and squares all four arms, a rainbow its line and the crossing
// arms that count.
void fillDescriptor(const MatchShape& s, int* descriptor) {
    const int h = s.left + s.right;
    const int v = s.up + s.down;
    bool useUp = false, useLeft = false, useDown = false, useRight = false;
    switch (s.convertType) {
    case CONVERT_NONE:
        useLeft = useRight = h >= v;
        useUp = useDown = h < v;
        break;
    case CONVERT_HORIZONTAL: useUp = useDown = true; break;
    case CONVERT_VERTICAL: useLeft = useRight = true; break;
    case CONVERT_BOMB:
    case CONVERT_PLANE: useUp = useLeft = useDown = useRight = true; break;
    case CONVERT_RAINBOW:
        if (h >= v) {
            useLeft = useRight = true;
            useUp = s.up >= 2;
            useDown = s.down >= 2;
        } else {
            useUp = useDown = true;
            useLeft = s.left >= 2;
            useRight = s.right >= 2;
        }
        break;
    default: break;
    }
    descriptor[2] = useUp ? s.up : 0;
    descriptor[3] = useLeft ? s.left : 0;
    descriptor[4] = useDown ? s.down : 0;
    descriptor[5] = useRight ? s.right : 0;
    descriptor[7] = s.corner;
}

}  // namespace

int Board::canBeBroken(const IntVec2& pos, CandyList* list, bool reserve, int* descriptor) {
    if (descriptor) {
        for (int i = 0; i < 8; ++i) descriptor[i] = 0;
        descriptor[0] = pos.x;
        descriptor[1] = pos.y;
    }
    if (!pos.isOnGrid()) return 0;
    const int row = pos.x;
    const int col = pos.y;
    CandySprite* centre = _candies[row][col];
    // The centre's own cell lock is the caller's test: the hint and the swap ask about pieces
    // that are about to move.
    if (!centre || centre->isReserved() || !centre->isStanding() || centre->getColor() == CandyColor::NONE ||
        !centre->isMatchable()) {
        return 0;
    }
    const CandyColor color = centre->getColor();
    const auto joins = [this](int r, int c, CandyColor matchColor) { return joinsMatch(*this, r, c, matchColor); };
    const MatchShape shape = match_shape::detect(joins, rowCount, colCount, row, col, color);
    if (shape.size <= 0) return 0;
    if (descriptor) fillDescriptor(shape, descriptor);
    if (!list) return shape.size + 1;

    list->convertType = shape.convertType;
    list->candies.add(centre);
    fillMembers(*this, row, col, shape, list->candies);
    if (reserve) {
        for (CandySprite* member : list->candies) member->setReserved(true);
    }
    return list->candies.count;
}

bool Board::canBeBroken(int row, int col) {
    const Cell* cell = getCell(row, col);
    if (!cell || !cell->enabled || cell->_explodeLock > 0) return false;
    return canBeBroken(IntVec2(row, col), nullptr, false, nullptr) > 0;
}

int Board::getExplosionPossibilities(int* scores, int* order) {
    constexpr int kPositions = pro::kBoardCellCount;
    if (!scores) return 0;
    for (int p = 0; p < kPositions; ++p) {
        const int row = p / pro::kBoardCols;
        const int col = p % pro::kBoardCols;
        const Cell* cell = _cells[row][col];
        const bool open = cell && cell->enabled && cell->_explodeLock < 1;
        scores[p] = open ? canBeBroken(IntVec2(row, col), nullptr, false, nullptr) : 0;
    }
    if (order) {
        // The exchange sort decides among equal scores; the scores themselves stay by position.
        int sorted[kPositions];
        for (int p = 0; p < kPositions; ++p) sorted[p] = scores[p];
        pro::Math::sort(sorted, kPositions, order, false);
    }
    return kPositions;
}

void Board::clearCandiesReserved() {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            // Most pieces hold no claim: only a claimed one is written (and raises the count).
            // The claims are read from the square's facts, which follow every claim.
            if (_pieceFacts[row * pro::kBoardCols + col].bits & PieceFacts::kReserved) {
                _candies[row][col]->setReserved(false);
            }
        }
    }
    assert(pieceFactsMatchPieces() && "a piece changed without telling its board");
}
