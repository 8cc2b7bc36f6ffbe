/*
 * Builds a board's static data from decoded words and derives the conveyor loops from it. Squares
 * are filled first, then linked into belts, then the links are walked into ordered loops, and the
 * bounding box is taken last. The links stored in the squares are the shared state between the
 * passes, so changing a belt type afterwards calls for a new `initConstruct`. The loops are heap
 * objects owned by the board, which is why copying a board clones them.
 */
#include "level/BoardInfo.h"

namespace {

constexpr int kSquareCount = pro::kBoardCellCount;

// A type without a side gives MINUS_ONE, which the callers' grid checks then turn away like any
// other position off the board.
pro::IntVec2 stepToward(const pro::IntVec2& pos, pro::Direction side) {
    if (side == pro::DIR_NONE) return pro::IntVec2::MINUS_ONE;
    return pos + pro::getDirectionOffset(side);
}

}  // namespace

BoardInfo::BoardInfo() = default;

BoardInfo::~BoardInfo() { clearConveyerLists(); }

// Deletes the loops before emptying the list, since the list holds bare pointers and would not
// free them.
void BoardInfo::clearConveyerLists() {
    for (ConveyerLoop* loop : conveyerLists) delete loop;
    conveyerLists.clear();
}

bool BoardInfo::initWithWords(int boardIndex, int boardLink, const uint32_t (&map)[pro::kBoardRows][pro::kBoardCols],
                              const uint32_t (&layout)[pro::kBoardRows][pro::kBoardCols],
                              const uint32_t (&layout2)[pro::kBoardRows][pro::kBoardCols]) {
    index = boardIndex;
    link = boardLink;
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            cellInfos[r][c].init(r, c, static_cast<int>(map[r][c]));
            initCandyInfos[r][c].init(static_cast<int>(layout[r][c]), static_cast<int>(layout2[r][c]));
        }
    }
    return initConstruct();
}

// The order counts: the loops are walked along the next links that `linkConveyers` writes. The
// bounding box is computed even when a loop stays open, so only the answer tells of the failure.
bool BoardInfo::initConstruct() {
    clearConveyerLists();
    linkConveyers();
    const bool loopsClosed = buildConveyerLoops();
    computeBoundingBox();
    return loopsClosed;
}

// Two squares are linked only when both agree: a belt leaving (2,3) to the right links to (2,4)
// only if the belt there is entered from the left. Pointing at a neighbour is not enough, so belts
// that merely touch stay separate.
void BoardInfo::linkConveyers() {
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            CellInfo& s = cellInfos[r][c];
            if (!s.enabled || s.conveyor == 0) continue;
            const pro::IntVec2 sPos{r, c};

            // The belt goes on when the next square takes pieces from this one.
            const pro::IntVec2 nPos = getNextConveyerPos(sPos, static_cast<ConveyerType>(s.conveyor));
            CellInfo* n = getCellInfo(nPos);
            if (n != nullptr && n->enabled && n->conveyor != 0 &&
                getPrevConveyerPos(nPos, static_cast<ConveyerType>(n->conveyor)) == sPos) {
                s.nextConveyerPos = nPos;
                n->prevConveyerPos = sPos;
                continue;
            }

            // s ends a belt: walk back to its head, so that a piece carried off the end re-enters
            // there. Each step back is a forward link reversed, so the walk cannot circle; the
            // bound only guards against a table changed by hand.
            pro::IntVec2 head = sPos;
            // `p` is the candidate one step behind `head`; it becomes the new head only if its own
            // belt leads to the current one.
            pro::IntVec2 p = getPrevConveyerPos(sPos, static_cast<ConveyerType>(s.conveyor));
            for (int steps = 0; steps < kSquareCount; ++steps) {
                const CellInfo* pc = getCellInfo(p);
                if (pc == nullptr || !pc->enabled || pc->conveyor == 0 ||
                    getNextConveyerPos(p, static_cast<ConveyerType>(pc->conveyor)) != head) {
                    break;
                }
                head = p;
                p = getPrevConveyerPos(p, static_cast<ConveyerType>(pc->conveyor));
            }

            // Neither a following nor a preceding square agreed with this one, so clearing its
            // type in the middle of the scan cannot break a link of another square.
            if (head == sPos) {
                // A lone belt square, or a type that is no belt (13-15): no conveyor here.
                s.conveyor = CONVEYER_NONE;
                continue;
            }
            // Closes the open belt into a ring. For a belt (1,0), (1,1), (1,2), the next link of
            // (1,2) becomes (1,0) and the previous link of (1,0) becomes (1,2).
            s.nextConveyerPos = head;
            cellInfos[head.x][head.y].prevConveyerPos = sPos;
        }
    }
}

bool BoardInfo::buildConveyerLoops() {
    clearConveyerLists();
    // Shared by all walks of this pass, so each belt square starts or joins one loop only.
    bool inLoop[pro::kBoardRows][pro::kBoardCols] = {};
    bool allClosed = true;
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            const CellInfo& start = cellInfos[r][c];
            if (!start.enabled || start.conveyor == 0 || inLoop[r][c]) continue;
            auto* loop = new ConveyerLoop();
            conveyerLists.add(loop);
            // Follow the next links until the walk is back at the start. A link that leaves the
            // grid or reaches a square already walked ends the loop early: it never closes.
            pro::IntVec2 pos{r, c};
            bool closed = false;
            for (int steps = 0; steps < kSquareCount; ++steps) {
                loop->add(pos);
                inLoop[pos.x][pos.y] = true;
                pos = cellInfos[pos.x][pos.y].nextConveyerPos;
                // Tested before the `inLoop` check below: the start is already marked by now and
                // would otherwise end the walk as a repeat, leaving a closed loop reported as
                // open.
                if (pos == start.getPos()) {
                    closed = true;
                    break;
                }
                if (!pos.isOnGrid() || inLoop[pos.x][pos.y]) break;
            }
            // One open loop makes the whole answer false, but the remaining loops are still built.
            allClosed = allClosed && closed;
        }
    }
    return allClosed;
}

void BoardInfo::computeBoundingBox() {
    // The minimums start past the last row and column and the maximums at -1, so the first enabled
    // square sets all four.
    minRow = pro::kBoardRows;
    minCol = pro::kBoardCols;
    int maxRow = -1;
    int maxCol = -1;
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            if (!cellInfos[r][c].enabled) continue;
            if (r < minRow) minRow = r;
            if (c < minCol) minCol = c;
            if (r > maxRow) maxRow = r;
            if (c > maxCol) maxCol = c;
        }
    }
    // Both ends count: enabled rows 2 to 5 give 5 - 2 + 1 = 4. A maximum still at -1 means that no
    // square is enabled.
    rowCount = maxRow < 0 ? 0 : maxRow - minRow + 1;
    colCount = maxCol < 0 ? 0 : maxCol - minCol + 1;
}

void BoardInfo::copyFrom(const BoardInfo& other) {
    if (this == &other) return;
    index = other.index;
    link = other.link;
    for (int r = 0; r < pro::kBoardRows; ++r) {
        for (int c = 0; c < pro::kBoardCols; ++c) {
            cellInfos[r][c] = other.cellInfos[r][c];
            initCandyInfos[r][c] = other.initCandyInfos[r][c];
        }
    }
    minRow = other.minRow;
    minCol = other.minCol;
    rowCount = other.rowCount;
    colCount = other.colCount;
    // Deletes the loops this board held before and fills the list with clones, so neither board
    // frees the other's loops.
    other.getConveyerList(conveyerLists);
}

pro::List<ConveyerLoop*>* BoardInfo::getConveyerList() const {
    auto* out = new pro::List<ConveyerLoop*>();
    getConveyerList(*out);
    return out;
}

void BoardInfo::getConveyerList(pro::List<ConveyerLoop*>& out) const {
    // Without this check the board would delete its own loops and then find nothing left to copy.
    if (&out == &conveyerLists) return;  // already the loops themselves
    // `out` must therefore hold only loops made with `new` that nobody else owns.
    for (ConveyerLoop* loop : out) delete loop;
    out.clear();
    for (const ConveyerLoop* loop : conveyerLists) out.add(new ConveyerLoop(*loop));
}

// The overloads taking a square add the enabled check; those taking a position and a type look at
// the type alone.
pro::IntVec2 BoardInfo::getNextConveyerPos(const CellInfo& cell) {
    if (!cell.enabled) return pro::IntVec2::MINUS_ONE;
    return getNextConveyerPos(cell.getPos(), static_cast<ConveyerType>(cell.conveyor));
}

pro::IntVec2 BoardInfo::getPrevConveyerPos(const CellInfo& cell) {
    if (!cell.enabled) return pro::IntVec2::MINUS_ONE;
    return getPrevConveyerPos(cell.getPos(), static_cast<ConveyerType>(cell.conveyor));
}

pro::IntVec2 BoardInfo::getNextConveyerPos(const pro::IntVec2& pos, ConveyerType type) {
    // Types 13-15 can stand in a map word while the board is built; they lead nowhere.
    return stepToward(pos, getConveyerLeaveSide(type));
}

pro::IntVec2 BoardInfo::getPrevConveyerPos(const pro::IntVec2& pos, ConveyerType type) {
    return stepToward(pos, getConveyerEnterSide(type));
}

CellInfo* BoardInfo::getCellInfo(const pro::IntVec2& pos) {
    // `x` is the row and `y` the column.
    return pos.isOnGrid() ? &cellInfos[pos.x][pos.y] : nullptr;
}

const CellInfo* BoardInfo::getCellInfo(const pro::IntVec2& pos) const {
    return pos.isOnGrid() ? &cellInfos[pos.x][pos.y] : nullptr;
}

const InitCandyInfo* BoardInfo::getInitCandyInfo(const pro::IntVec2& pos) const {
    return pos.isOnGrid() ? &initCandyInfos[pos.x][pos.y] : nullptr;
}

bool BoardInfo::isEnabled(const pro::IntVec2& pos) const {
    const CellInfo* cell = getCellInfo(pos);
    return cell != nullptr && cell->enabled;
}
