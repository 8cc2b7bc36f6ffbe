// Gravity and refill: for every empty cell the board decides at once which piece moves in (the
// nearest movable piece up the gravity chain, the piece at a warp entrance, a new piece from a
// spawn source, a piece sliding in diagonally, or the big cup falling as a block). A chosen piece
// takes its target slot immediately and records the waypoints it plays afterwards.
#include "board/Board.h"

#include <cassert>

#include "board/Cell.h"
#include "board/CellFlags.h"
#include "candy/BigCandySprite.h"
#include "candy/CandySource.h"
#include "candy/CandySprite.h"
#include "engine/core/Node.h"

using pro::IntVec2;

namespace {

constexpr int kGridCells = pro::kBoardCellCount;

// Work bound of one dropCandies call, in passes over the board. A gravity chain that does not
// circle is at most as long as the grid and every pass lands the front piece of each chain, so an
// honest layout settles well within this. In a layout whose gravities or warps circle, a piece
// that could only go round is not taken (isTakenRound), so such a layout settles too; the bound
// stays as the last guard. Holes left at the bound are filled by the next call (the layer calls
// again on every busy frame), so the bound never loses a refill.
constexpr int kMaxDropPasses = 2 * kGridCells;

bool isGravity(int gravity) {
    return gravity == pro::DIR_UP || gravity == pro::DIR_LEFT || gravity == pro::DIR_DOWN ||
           gravity == pro::DIR_RIGHT;
}

// A falling piece may cross a cell that is enabled and not locked by a cover, or a disabled cell
// marked as pass-through.
bool canPass(const Cell* cell) {
    if (!cell) return false;
    if (cell->enabled) return cell->_moveLock < 1;
    return cell->passThrough;
}

// Big pieces move only as a block (queryStraightDrop2x2), never one part at a time.
bool canBeTaken(const CandySprite* candy) {
    return candy && candy->isMovable() && candy->getState() == STATE_IDLE && !isBigCandyType(candy->getType());
}

// The scan covers the whole bounding rectangle of the enabled cells, from row and column 0, so a
// board whose first enabled row is not 0 still refills its lowest rows.
int dropRowEnd(const Board& board) {
    const int end = board.minRow + board.rowCount;
    return end < pro::kBoardRows ? end : pro::kBoardRows;
}

int dropColEnd(const Board& board) {
    const int end = board.minCol + board.colCount;
    return end < pro::kBoardCols ? end : pro::kBoardCols;
}

// The entrance a warp exit takes its pieces from, while the entrance is shown; null otherwise
// (a hidden or missing entrance leaves the exit to ordinary gravity).
Cell* shownWarpEntrance(const Cell* cell) {
    Cell* entrance = cell && cell->enabled && cell->warpOut > 0 ? cell->_warpEntranceCell : nullptr;
    if (!entrance || entrance->_nodes.count == 0 || !entrance->_nodes[0] || !entrance->_nodes[0]->isVisible()) {
        return nullptr;
    }
    return entrance;
}

// The straight search of a refill, from an empty square up its gravity chain to the first piece
// on the way: that piece and the squares where the path turns (from the target outwards), or no
// piece, with `blocked` telling a wall (the diagonal may help) from a wait for a refill on the
// way. The search changes nothing.
struct StraightWalk {
    struct Turn {
        int row;
        int col;
    };
    CandySprite* candy = nullptr;
    bool blocked = false;
    Turn turns[kGridCells + 1];  // only the first turnCount are written (and read)
    int turnCount = 0;
};

// `walk` comes fresh from its declaration; only what a fresh one holds is set here, as the
// refill walks once for every hole it looks at.
void walkStraight(Board& board, int row, int col, StraightWalk& walk) {
    Cell* current = board.getCell(row, col);
    if (!current) {
        walk.blocked = true;
        return;
    }
    int walkGravity = current->gravity;
    walk.turns[walk.turnCount++] = {row, col};
    bool visited[pro::kBoardRows][pro::kBoardCols] = {};
    visited[row][col] = true;

    for (int step = 0; step < kGridCells; ++step) {
        Cell* next = board.getPrevDropCell(current);
        // Off the grid, no valid gravity, or back at a cell of this walk (gravities or warps that
        // circle): nothing can come from there.
        if (!next || visited[next->row][next->column] || !canPass(next)) {
            walk.blocked = true;
            return;
        }
        visited[next->row][next->column] = true;

        CandySprite* candy = next->enabled ? board.getCandy(next->row, next->column) : nullptr;
        if (candy) {
            walk.candy = candy;
            return;
        }
        // An empty spawn cell or warp exit gets its own refill first; wait for it.
        if (next->enabled && (next->_isSpawnCell || next->warpOut > 0)) return;
        if (next->gravity != walkGravity && walk.turnCount < kGridCells + 1) {
            walk.turns[walk.turnCount++] = {next->row, next->column};
            walkGravity = next->gravity;
        }
        current = next;
    }
    walk.blocked = true;
}

// True when the squares that feed `from` lead back to `target`: following each square's source
// side (and a shown warp exit's entrance) from `from` reaches `target` before a spawn square, a
// wall or the grid's edge. A piece taken from `from` into `target` would then only go round:
// gravities that point at each other, or a warp exit above its own entrance.
bool isFedThrough(Board& board, Cell* from, const Cell* target) {
    bool visited[pro::kBoardRows][pro::kBoardCols] = {};
    Cell* cell = from;
    for (int step = 0; cell && step < kGridCells; ++step) {
        // New pieces enter at a spawn square; nothing comes through it from behind.
        if (cell->enabled && cell->_isSpawnCell) return false;
        visited[cell->row][cell->column] = true;
        Cell* next = shownWarpEntrance(cell);
        if (!next) next = board.getPrevDropCell(cell);
        if (next == target) return true;
        if (!next || visited[next->row][next->column] || !canPass(next)) return false;
        const CandySprite* standing = next->enabled ? board.getCandy(next->row, next->column) : nullptr;
        if (standing && !standing->isMovable()) return false;
        cell = next;
    }
    return false;
}

}  // namespace

void Board::makeFeedReach() {
    // Every step the walk of isFedThrough may take from a square: to a warp exit's entrance
    // (shown or not) and to the square on its source side.
    const auto steps = [this](int p, int* out) {
        const Cell* cell = _cells[p / pro::kBoardCols][p % pro::kBoardCols];
        int count = 0;
        if (!cell) return count;
        const Cell* entrance = cell->warpOut > 0 ? cell->_warpEntranceCell : nullptr;
        if (entrance) out[count++] = entrance->row * pro::kBoardCols + entrance->column;
        if (const Cell* source = getPrevDropCell(const_cast<Cell*>(cell))) {
            out[count++] = source->row * pro::kBoardCols + source->column;
        }
        return count;
    };
    for (int start = 0; start < kGridCells; ++start) {
        std::bitset<kGridCells>& reach = _feedReach[start];
        reach.reset();
        int stack[2 * kGridCells + 2];
        int depth = steps(start, stack);
        while (depth > 0) {
            const int p = stack[--depth];
            if (reach.test(p)) continue;
            reach.set(p);
            depth += steps(p, stack + depth);
        }
    }
    _feedReachKnown = true;
}

bool Board::mayBeFedThrough(const Cell* from, const Cell* target) {
    if (!_feedReachKnown) makeFeedReach();
    return _feedReach[from->row * pro::kBoardCols + from->column].test(target->row * pro::kBoardCols + target->column);
}

bool Board::isTakenRound(const CandySprite* candy, Cell* from, const Cell* target) {
    if (!candy || !from || !target) return false;
    if (candy->hasLeftSquare(target->row * pro::kBoardCols + target->column, _refill)) return true;
    // Most refills take from squares that no chain leads back to: those need no walk.
    if (!mayBeFedThrough(from, target)) {
        assert(!isFedThrough(*this, from, target) && "the walk went where the feed reach says it cannot");
        return false;
    }
    return isFedThrough(*this, from, target);
}

void Board::noteDeparture(CandySprite* candy) {
    if (candy) candy->noteLeftSquare(candy->getRow() * pro::kBoardCols + candy->getCol(), _refill);
}

void Board::notePathTo(int row, int col) {
    if (pro::isOnGrid(row, col)) _pathSquares[row * pro::kBoardCols + col] = true;
}

void Board::beginRefill() {
    if (++_refill == 0) _refill = 1;  // 0 stands for "no refill" in a piece
}

bool Board::dropCandies() {
    const int rowEnd = dropRowEnd(*this);
    const int colEnd = dropColEnd(*this);
    // Nothing falls while explosions are still playing; the holes they leave are the next
    // refill's. The same walk notes whether any enabled cell is empty: the passes below only
    // ever fill those, so a full board skips them. The walk reads only slots, states and the
    // cells' enabling, so its answer stands as long as the change count does.
#ifdef NDEBUG
    const bool known = _dropScanAt == _changeCount;
#else
    const bool known = false;  // builds with assertions walk every time and check the answer
#endif
    if (!known) {
        bool anyDying = false;
        bool anyHole = false;
        for (int row = 0; row < rowEnd && !anyDying; ++row) {
            for (int col = 0; col < colEnd; ++col) {
                const int p = row * pro::kBoardCols + col;
                const PieceFacts& piece = _pieceFacts[p];
                if (piece.state == STATE_DYING) {
                    anyDying = true;
                    break;
                }
                if (!piece.there() && (_cellFlags[p] & cell_flags::kEnabled)) anyHole = true;
            }
        }
        assert(cellFlagsMatchCells() && "a cell's enabling or locks changed without noteCellChange");
        assert(pieceFactsMatchPieces() && "a piece changed without telling its board");
        assert((_dropScanAt != _changeCount || (anyDying == _dropScanDying && (anyDying || anyHole == _dropScanHole))) &&
               "a change the refill's walk reads did not raise the change count");
        _dropScanAt = _changeCount;
        _dropScanDying = anyDying;
        _dropScanHole = anyHole;
    }
    if (_dropScanDying) {
        beginRefill();
        return false;
    }
    const bool anyHole = _dropScanHole;

    auto fillPass = [&](bool straightOnly) {
        int filled = 0;
        for (int row = 0; row < rowEnd; ++row) {
            for (int col = 0; col < colEnd; ++col) {
                // Most squares hold a piece: that test needs no look at the cell, so it goes first.
                if (_candies[row][col]) continue;
                if (!(_cellFlags[row * pro::kBoardCols + col] & cell_flags::kEnabled)) continue;
                if (getCanFillCandy(row, col, straightOnly)) ++filled;
            }
        }
        return filled;
    };

    // A piece never goes back into a square it left in this refill: squares that feed each
    // other, straight, through warps or by diagonal slides, would otherwise pass it round for
    // ever, a little further on every call.
    bool moved = false;
    int passesLeft = anyHole ? kMaxDropPasses : 0;
    while (passesLeft > 0) {
        int filled = 0;
        // Straight falls first, until they settle; one pass keeps room for the diagonal pass.
        for (;;) {
            const int straight = fillPass(true);
            --passesLeft;
            filled += straight;
            if (straight == 0 || passesLeft <= 1) break;
        }
        filled += fillPass(false);
        --passesLeft;
        if (filled == 0) break;
        moved = true;
    }

    if (moved) {
        // The pieces given moves start them, in row-major order. Only the squares a move went
        // to can hold one (see _pathSquares), so the other pieces are not looked at.
        for (int row = 0; row < rowEnd; ++row) {
            for (int col = 0; col < colEnd; ++col) {
                const int p = row * pro::kBoardCols + col;
                if (!_pathSquares[p]) continue;
                CandySprite* candy = _candies[row][col];
                if (candy && candy->getState() == STATE_IDLE && !candy->getPath().isEmpty()) candy->startMoving();
            }
        }
        for (int p = 0; p < kGridCells; ++p) {
            if (!_pathSquares[p]) continue;
            const CandySprite* candy = _candies[p / pro::kBoardCols][p % pro::kBoardCols];
            _pathSquares[p] = candy && !candy->getPath().isEmpty();
        }
#ifndef NDEBUG
        for (int p = 0; p < kGridCells; ++p) {
            const CandySprite* candy = _candies[p / pro::kBoardCols][p % pro::kBoardCols];
            assert((_pathSquares[p] || !candy || candy->getPath().isEmpty()) && "a move went to a square not noted");
        }
#endif
    }

    // The toggle flips after every call so that sliding pieces come alternately from both sides.
    _diagonalToggle = !_diagonalToggle;
    return moved;
}

bool Board::diagonalToggleAt(int row, int col) const {
    return row >= 0 && col >= 0 && row < dropRowEnd(*this) && col < dropColEnd(*this) && _diagonalToggle;
}

CandySprite* Board::getCanFillCandy(int row, int col, bool straightOnly) {
    Cell* cell = getCell(row, col);
    if (!cell || !cell->enabled) return nullptr;

    if (cell->_isSpawnCell) {
        // A source that can make nothing leaves the cell empty.
        if (!cell->_source) return nullptr;
        float delaySeconds = 0.0f;
        CandySprite* candy = cell->_source->spawnNewCandy(delaySeconds);
        if (!candy) return nullptr;
        candy->addNextMovePos(row, col, delaySeconds);
        notePathTo(row, col);
        return candy;
    }

    // A warp exit takes only the piece standing at its entrance, and only while the entrance is
    // shown; a hidden or missing entrance leaves the exit to ordinary gravity.
    if (Cell* entrance = shownWarpEntrance(cell)) {
        CandySprite* candy = entrance->getCandy();
        if (!candy || entrance->_moveLock >= 1 || !canBeTaken(candy)) return nullptr;
        if (isTakenRound(candy, entrance, cell)) return nullptr;
        noteDeparture(candy);
        candy->addNextMovePos(row, col, static_cast<pro::Direction>(entrance->gravity),
                              static_cast<pro::Direction>(cell->gravity));
        notePathTo(row, col);
        return candy;
    }

    bool blocked = false;
    if (CandySprite* candy = queryStraightDrop(row, col, blocked)) return candy;
    if (blocked && !straightOnly) {
        if (CandySprite* candy =
                queryDiagonalDrop(row, col, static_cast<pro::Direction>(cell->gravity), diagonalToggleAt(row, col))) {
            return candy;
        }
    }
    return queryStraightDrop2x2(row, col);
}

Cell* Board::getPrevDropCell(Cell* cell) {
    if (!cell || !isGravity(cell->gravity)) return nullptr;
    const IntVec2 source = cell->getPos() + pro::getDirectionOffset(cell->gravity);
    return getCell(source);
}

Cell* Board::getPrevDropCell(int& row, int& col, bool& out) {
    out = false;
    Cell* source = getPrevDropCell(getCell(row, col));
    if (source) {
        row = source->row;
        col = source->column;
    }
    return source;
}

CandySprite* Board::queryStraightDrop(int row, int col, bool& blocked) {
    StraightWalk walk;
    walkStraight(*this, row, col, walk);
    blocked = walk.blocked;
    CandySprite* candy = walk.candy;
    if (!candy) return nullptr;
    if (canBeTaken(candy)) {
        // A piece that would only go round stays where it is, a wall for this square.
        if (isTakenRound(candy, candy->getCell(), getCell(row, col))) {
            blocked = true;
            return nullptr;
        }
        noteDeparture(candy);
        for (int i = walk.turnCount - 1; i >= 0; --i) {
            candy->addNextMovePos(walk.turns[i].row, walk.turns[i].col, false, 0);
            notePathTo(walk.turns[i].row, walk.turns[i].col);
        }
        return candy;
    }
    // A movable piece still on its way (or a big piece) will come; anything else is a wall.
    if (!candy->isMovable()) blocked = true;
    return nullptr;
}

namespace {

// The two diagonal cells a blocked hole may be fed from, in the order they are tried; the toggle
// swaps them. False for a gravity that is none of the four sides.
bool getDiagonalCandidates(int row, int col, int gravity, bool toggle, IntVec2& first, IntVec2& second) {
    IntVec2 a;
    IntVec2 b;
    switch (gravity) {
    case pro::DIR_UP:
        a = {row - 1, col + 1};
        b = {row - 1, col - 1};
        break;
    case pro::DIR_LEFT:
        a = {row + 1, col - 1};
        b = {row - 1, col - 1};
        break;
    case pro::DIR_DOWN:
        a = {row + 1, col + 1};
        b = {row + 1, col - 1};
        break;
    case pro::DIR_RIGHT:
        a = {row + 1, col + 1};
        b = {row - 1, col + 1};
        break;
    default: return false;
    }
    first = toggle ? b : a;
    second = toggle ? a : b;
    return true;
}

}  // namespace

Cell* Board::getDiagonalDropCell(int row, int col, bool toggle, bool& out) {
    out = false;
    const Cell* cell = getCell(row, col);
    if (!cell) return nullptr;
    IntVec2 first;
    IntVec2 second;
    if (!getDiagonalCandidates(row, col, cell->gravity, toggle, first, second)) return nullptr;
    return getCell(first);
}

CandySprite* Board::queryDiagonalDrop(int row, int col, pro::Direction gravity, bool toggle) {
    IntVec2 candidates[2];
    if (!getDiagonalCandidates(row, col, gravity, toggle, candidates[0], candidates[1])) return nullptr;
    for (int i = 0; i < 2; ++i) {
        const Cell* cell = getCell(candidates[i]);
        if (!cell || !cell->enabled || cell->_moveLock >= 1 || cell->gravity != gravity) continue;
        CandySprite* candy = _candies[cell->row][cell->column];
        if (!canBeTaken(candy) || isTakenRound(candy, getCell(candidates[i]), getCell(row, col))) continue;
        noteDeparture(candy);
        // The tilt leans the sliding piece into its move; the second side slides upright.
        int tilt = 0;
        if (i == 0) tilt = (gravity == pro::DIR_UP || gravity == pro::DIR_RIGHT) ? -1 : 1;
        candy->addNextMovePos(row, col, false, tilt);
        notePathTo(row, col);
        return candy;
    }
    return nullptr;
}

CandySprite* Board::queryStraightDrop2x2(int row, int col) {
    if (row < 1) return nullptr;
    // Asked for nearly every hole: the plain type test first spares the casts when no cup is there.
    auto isCup = [](const CandySprite* candy) { return candy && candy->getType() == CandyType::BIGCUP; };
    CandySprite* aboveLeft = getCandy(row - 1, col);
    CandySprite* aboveRight = getCandy(row - 1, col + 1);
    if (!isCup(aboveLeft) || !isCup(aboveRight)) return nullptr;
    auto* left = dynamic_cast<BigCandySprite*>(aboveLeft);
    auto* right = dynamic_cast<BigCandySprite*>(aboveRight);
    if (!left || !right) return nullptr;
    BigCandySprite* master = left->getMaster();
    if (!master || right->getMaster() != master) return nullptr;
    // Both cells below the cup must be free board cells.
    const Cell* besideTarget = getCell(row, col + 1);
    if (!besideTarget || !besideTarget->enabled || getCandy(row, col + 1)) return nullptr;

    const IntVec2 size = master->getCandySize();
    const int top = master->getRow();
    const int first = master->getCol();
    // Every part must be in place and at rest; a cup still playing its last fall waits for it.
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            auto* part = dynamic_cast<BigCandySprite*>(getCandy(top + i, first + j));
            if (!part || part->getMaster() != master || part->getState() != STATE_IDLE) return nullptr;
        }
    }
    if (top + size.x != row || first != col) return nullptr;
    // The bottom row moves first so that every part finds its new slot free.
    for (int i = size.x - 1; i >= 0; --i) {
        for (int j = 0; j < size.y; ++j) {
            CandySprite* part = getCandy(top + i, first + j);
            if (part && part->addNextMovePos(top + i + 1, first + j, false, 0)) notePathTo(top + i + 1, first + j);
        }
    }
    return left;
}

bool Board::hasFallsAfterSettling() {
    auto waitsToFall = [](const CandySprite* candy) {
        return candy && candy->getState() == STATE_SETTLING && candy->isMovable() && !isBigCandyType(candy->getType());
    };
    const int rowEnd = dropRowEnd(*this);
    const int colEnd = dropColEnd(*this);
    for (int row = 0; row < rowEnd; ++row) {
        for (int col = 0; col < colEnd; ++col) {
            if (_candies[row][col]) continue;
            Cell* cell = _cells[row][col];
            if (!cell || !cell->enabled || cell->_isSpawnCell) continue;
            // The same sources as a refill, in the same order (getCanFillCandy), asked only
            // whether a settling piece stands where the refill would take its piece.
            if (Cell* entrance = shownWarpEntrance(cell)) {
                if (entrance->_moveLock < 1 && waitsToFall(entrance->getCandy())) return true;
                continue;
            }
            StraightWalk walk;
            walkStraight(*this, row, col, walk);
            const CandySprite* above = walk.candy;
            if (waitsToFall(above)) return true;
            // Blocked as queryStraightDrop sees it: a wall on the way, a piece that does not
            // move, or one that could only go round; the diagonal neighbours may feed the hole.
            const bool blocked = walk.blocked || (above && !above->isMovable()) ||
                                 (above && canBeTaken(above) && isTakenRound(above, above->getCell(), cell));
            if (!blocked) continue;
            IntVec2 candidates[2];
            if (!getDiagonalCandidates(row, col, cell->gravity, diagonalToggleAt(row, col), candidates[0], candidates[1])) {
                continue;
            }
            for (const IntVec2& pos : candidates) {
                const Cell* side = getCell(pos);
                if (side && side->enabled && side->_moveLock < 1 && side->gravity == cell->gravity &&
                    waitsToFall(_candies[pos.x][pos.y])) {
                    return true;
                }
            }
        }
    }
    return false;
}
