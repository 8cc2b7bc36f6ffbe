// Grid access and the grid queries of Board: row-major walks over cells and pieces, neighbours,
// and the cell geometry the host computes. Nothing here changes the board.
#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/CellFlags.h"
#include "candy/CandySprite.h"

using pro::IntVec2;

// An off-grid position gives null, so callers may step past an edge without testing first. A
// square on the grid can hold no cell either, so the result needs a null test in both cases.
Cell* Board::getCell(int row, int col) const { return pro::isOnGrid(row, col) ? _cells[row][col] : nullptr; }

Cell* Board::getCell(const IntVec2& pos) const { return getCell(pos.x, pos.y); }

CandySprite* Board::getCandy(int row, int col) const {
    return pro::isOnGrid(row, col) ? _candies[row][col] : nullptr;
}

CandySprite* Board::getCandy(const IntVec2& pos) const { return getCandy(pos.x, pos.y); }

CandySprite* Board::getBottomCandy(int row, int col) const {
    return pro::isOnGrid(row, col) ? _bottoms[row][col] : nullptr;
}

CandySprite* Board::getGroundCandy(int row, int col) const {
    return pro::isOnGrid(row, col) ? _grounds[row][col] : nullptr;
}

CandySprite* Board::getTopmostCandy(int row, int col) const {
    const pro::List<CandySprite*>* tops = getTopCandies(row, col);
    return tops ? tops->getLast() : nullptr;
}

// Hands out the board's own list, not a copy. Edits made through the pointer do not pass through
// writeSlot, so nothing here raises the change count for them.
pro::List<CandySprite*>* Board::getTopCandies(int row, int col) {
    return pro::isOnGrid(row, col) ? &_tops[row][col] : nullptr;
}

const pro::List<CandySprite*>* Board::getTopCandies(int row, int col) const {
    return pro::isOnGrid(row, col) ? &_tops[row][col] : nullptr;
}

bool Board::isCellEnabled(int row, int col) const {
    const Cell* cell = getCell(row, col);
    return cell && cell->enabled;
}

bool Board::isAliveCandy(const CandySprite* candy) { return candy && candy->isAlive(); }

namespace {

// Writes one layer slot and raises the board's change count when the slot changes.
void writeSlot(Board& board, CandySprite*& slot, CandySprite* candy) {
    // Storing the piece that is already there is no change, so the count stays as it is.
    if (slot == candy) return;
    slot = candy;
    board.noteChange();
}

}  // namespace

// The flags are a row-major copy, so row 2, column 3 lives at 2 * kBoardCols + 3. They are
// rewritten only when the grid really holds this cell at the position it names; otherwise a
// detached cell would overwrite the flags of the one in its place.
void Board::noteCellChange(const Cell* cell) {
    if (cell && pro::isOnGrid(cell->row, cell->column) && _cells[cell->row][cell->column] == cell) {
        _cellFlags[cell->row * pro::kBoardCols + cell->column] = cell_flags::of(cell);
    }
    // Dropped and counted even for a null or detached cell, so a caller can pass null to report a
    // change that belongs to no single cell.
    _feedReachKnown = false;
    noteChange();
}

// Recomputes the flags of every square, squares without a cell included, and compares them with
// the stored copy. A mismatch means a cell was changed without noteCellChange.
bool Board::cellFlagsMatchCells() const {
    for (int p = 0; p < pro::kBoardCellCount; ++p) {
        if (_cellFlags[p] != cell_flags::of(_cells[p / pro::kBoardCols][p % pro::kBoardCols])) return false;
    }
    return true;
}

// An empty square keeps the default facts; kThere is set only when there is a piece.
PieceFacts PieceFacts::of(const CandySprite* candy) {
    PieceFacts facts;
    if (!candy) return facts;
    facts.state = candy->getState();
    facts.type = candy->getTypeValue();
    facts.color = toInt(candy->getColor());
    facts.bits = kThere | (candy->isReserved() ? kReserved : 0) | (candy->isMatchable() ? kMatchable : 0) |
                 (candy->isMovable() ? kMovable : 0) | (candy->isSinglyExplodable() ? kSinglyExplodable : 0);
    return facts;
}

namespace {

// The facts of `candy` with the answers of its class taken from `facts`, facts once made of the
// same piece: the piece's class never changes, so only its own fields are read (no virtual call).
PieceFacts withOwnFields(PieceFacts facts, const CandySprite* candy) {
    facts.state = candy->getState();
    facts.type = candy->getTypeValue();
    facts.color = toInt(candy->getColor());
    // The old claim bit is masked out before the current one is put in; with a plain OR, a
    // released piece would stay reserved in the facts.
    facts.bits = (facts.bits & ~PieceFacts::kReserved) | (candy->isReserved() ? PieceFacts::kReserved : 0);
    return facts;
}

// The square a middle piece holds, row-major, or -1: a piece's own square is its row and column
// (every slot write sets them together).
int heldSquare(const Board& board, const CandySprite* candy) {
    // The piece's own row and column are not proof enough: the slot there may be empty or hold
    // another piece, so it must also point back to this one.
    const int row = candy->getRow();
    const int col = candy->getCol();
    return pro::isOnGrid(row, col) && board._candies[row][col] == candy ? row * pro::kBoardCols + col : -1;
}

}  // namespace

// Indexes the arrays without a grid test, so the caller must pass a square on the grid.
void Board::refreshPieceFacts(int row, int col) {
    _pieceFacts[row * pro::kBoardCols + col] = PieceFacts::of(_candies[row][col]);
}

void Board::notePieceChange(const CandySprite* candy) {
    // The square's facts were made of this piece when it took the slot.
    const int square = candy ? heldSquare(*this, candy) : -1;
    // A piece that holds no slot in the middle layer, such as a cover or a floor piece, leaves the
    // facts alone, but the change is still counted below.
    if (square >= 0) _pieceFacts[square] = withOwnFields(_pieceFacts[square], candy);
    noteChange();
}

bool Board::pieceFactsMatchPieces() const {
    for (int p = 0; p < pro::kBoardCellCount; ++p) {
        if (!(_pieceFacts[p] == PieceFacts::of(_candies[p / pro::kBoardCols][p % pro::kBoardCols]))) return false;
    }
    return true;
}

// The slot the piece came from is not emptied here, so two slots can name the same piece until
// clearCandy is called for the old one.
void Board::setCandy(int row, int col, CandySprite* candy) {
    if (!pro::isOnGrid(row, col)) return;
    // A piece moving on from a square it still holds (see CandySprite::reserveMoveTo) brings the
    // answers of its class along.
    const int from = candy ? heldSquare(*this, candy) : -1;
    // The held square must be looked up before this write. If the piece already carries the new
    // row and column, a lookup afterwards would find the new square, whose facts still describe
    // its previous occupant.
    writeSlot(*this, _candies[row][col], candy);
    const int square = row * pro::kBoardCols + col;
    _pieceFacts[square] = from >= 0 ? withOwnFields(_pieceFacts[from], candy) : PieceFacts::of(candy);
}

// With `only` given, the slot is emptied only while it still holds that piece, so a late departure
// cannot erase a successor. With null, whatever is there goes.
void Board::clearCandy(int row, int col, const CandySprite* only) {
    if (!pro::isOnGrid(row, col)) return;
    if (!only || _candies[row][col] == only) {
        writeSlot(*this, _candies[row][col], nullptr);
        // Must follow the write, because it builds the facts from what the slot holds now.
        refreshPieceFacts(row, col);
    }
}

// Floor and ground slots have no copy in the piece facts, so the slot write is all that is needed.
void Board::setBottomCandy(int row, int col, CandySprite* candy) {
    if (pro::isOnGrid(row, col)) writeSlot(*this, _bottoms[row][col], candy);
}

void Board::clearBottomCandy(int row, int col, const CandySprite* only) {
    if (!pro::isOnGrid(row, col)) return;
    if (!only || _bottoms[row][col] == only) writeSlot(*this, _bottoms[row][col], nullptr);
}

void Board::setGroundCandy(int row, int col, CandySprite* candy) {
    if (pro::isOnGrid(row, col)) writeSlot(*this, _grounds[row][col], candy);
}

void Board::clearGroundCandy(int row, int col, const CandySprite* only) {
    if (!pro::isOnGrid(row, col)) return;
    if (!only || _grounds[row][col] == only) writeSlot(*this, _grounds[row][col], nullptr);
}

// The lowest row wins, then the lowest column. Disabled cells are offered too, so a predicate that
// wants open squares must test `enabled` itself.
Cell* Board::getCell(const CellPredicate& predicate) const {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            if (cell && predicate(cell)) return cell;
        }
    }
    return nullptr;
}

// Appends to `out` and returns only the number added. If `out` holds two cells and three match,
// one of them already listed, then with skipListed the result is 2 and the list ends with four.
int Board::getCells(const CellPredicate& predicate, pro::List<Cell*>& out, bool skipListed) const {
    int added = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            if (!cell || (skipListed && out.contains(cell))) continue;
            if (predicate(cell)) {
                out.add(cell);
                ++added;
            }
        }
    }
    return added;
}

// Sees the middle layer only, and calls the predicate with an enabled cell and a living piece, so
// neither needs a null test. Existing entries of `out` are kept; a caller who wants a fresh set
// clears it first.
int Board::getAliveCandies(const CellCandyPredicate& predicate, pro::List<CandySprite*>& out,
                           bool skipListed) const {
    int added = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            CandySprite* candy = _candies[row][col];
            if (!cell || !cell->enabled || !isAliveCandy(candy)) continue;
            if (skipListed && out.contains(candy)) continue;
            if (predicate(cell, candy)) {
                out.add(candy);
                ++added;
            }
        }
    }
    return added;
}

// Either list may be null, and with both null this just counts. Cell and piece are added in step,
// so two lists that start empty pair up by index. Nothing is checked for duplicates.
int Board::getAliveCellsAndCandies(const CellCandyPredicate& predicate, pro::List<Cell*>* cellsOut,
                                   pro::List<CandySprite*>* candiesOut) const {
    int added = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            CandySprite* candy = _candies[row][col];
            if (!cell || !cell->enabled || !isAliveCandy(candy)) continue;
            if (!predicate(cell, candy)) continue;
            if (cellsOut) cellsOut->add(cell);
            if (candiesOut) candiesOut->add(candy);
            ++added;
        }
    }
    return added;
}

Cell* Board::getNeighborCell(const Cell* cell, pro::Direction8 direction, bool unused) const {
    if (!cell) return nullptr;
    return getNeighborCell(cell->getPos(), direction, unused);
}

Cell* Board::getNeighborCell(const IntVec2& pos, pro::Direction8 direction, bool) const {
    // The direction is tested before its offset is looked up; a step over the edge is then caught
    // by getCell.
    if (!pro::isDirection8(direction)) return nullptr;
    return getCell(pos + pro::getDirectionOffset(direction));
}

// Looks at the four sides only. Disabled neighbours are offered as well, and the piece passed to
// the predicate is null on an empty square, so the predicate has to allow for both.
int Board::getNeighborCells(const Cell* cell, const CellCandyPredicate& predicate, pro::List<Cell*>& out,
                            bool) const {
    if (!cell) return 0;
    int added = 0;
    for (pro::Direction direction : pro::kDirections4) {
        Cell* neighbor = getCell(cell->getPos() + pro::getDirectionOffset(direction));
        if (!neighbor || out.contains(neighbor)) continue;
        if (predicate(neighbor, getCandy(neighbor->getPos()))) {
            out.add(neighbor);
            ++added;
        }
    }
    return added;
}

// A neighbour shared by two cells is added and counted once: for (1, 1) and (1, 3), the square (1,
// 2) is found by the first and skipped as listed by the second. `out` must not be the list being
// walked, since it grows during the loop.
int Board::getNeighborCells(const pro::List<Cell*>& cells, const CellCandyPredicate& predicate,
                            pro::List<Cell*>& out, bool unused) const {
    int added = 0;
    for (const Cell* cell : cells) added += getNeighborCells(cell, predicate, out, unused);
    return added;
}

// Unlike getNeighborCells, this passes over disabled cells and empty squares before asking the
// predicate. It does not test whether the piece is alive.
int Board::getNeighborCandies(const CandySprite* candy, const CellCandyPredicate& predicate,
                              pro::List<CandySprite*>& out, bool) const {
    if (!candy) return 0;
    int added = 0;
    for (pro::Direction direction : pro::kDirections4) {
        const IntVec2 pos = candy->getPos() + pro::getDirectionOffset(direction);
        Cell* neighbor = getCell(pos);
        CandySprite* piece = getCandy(pos);
        if (!neighbor || !neighbor->enabled || !piece || out.contains(piece)) continue;
        if (predicate(neighbor, piece)) {
            out.add(piece);
            ++added;
        }
    }
    return added;
}

// Widens a group by one ring per call. Passing a list of one piece as both arguments, with four
// accepted neighbours, returns 4 and leaves five pieces; the neighbours of the new four wait for
// another call.
int Board::getNeighborCandies(const pro::List<CandySprite*>& candies, const CellCandyPredicate& predicate,
                              pro::List<CandySprite*>& out, bool unused) const {
    int added = 0;
    // The list may be `out` itself; walk only the pieces it held at the start.
    const int count = candies.count;
    for (int i = 0; i < count; ++i) added += getNeighborCandies(candies[i], predicate, out, unused);
    return added;
}

bool Board::getNeighborPos(const IntVec2& pos, pro::Direction direction, IntVec2* out) const {
    const IntVec2 next = pos + pro::getDirectionOffset(direction);
    // Written even when the answer is false: stepping up from row 0 stores row -1, so the position
    // may be used as a square only after a true result.
    if (out) *out = next;
    return pro::isDirection4(direction) && next.isOnGrid();
}

// Rows come first in the arguments but give y, while columns give x: without a host, row 2, column
// 3 lies at x = 3 and y = -2 cell sizes.
sugar::Vec2 Board::getCellPos(float row, float col) const {
    if (_layer) return _layer->getCellPos(this, row, col);
    // Without a host: the geometry of an unscaled board, row 0 at y = 0 going down.
    return sugar::Vec2(gMatchDefCellSize * col, -gMatchDefCellSize * row);
}

// Without a host there is no parent node to convert through, so world and board coordinates are
// the same.
sugar::Vec2 Board::getCellWorldPos(const IntVec2& pos) const {
    if (_layer) return _layer->getCellWorldPos(this, pos);
    return getCellPos(static_cast<float>(pos.x), static_cast<float>(pos.y));
}

sugar::Size Board::getCellSize() const {
    if (_layer) return _layer->getCellSize();
    return sugar::Size(gMatchDefCellSize, gMatchDefCellSize);
}
