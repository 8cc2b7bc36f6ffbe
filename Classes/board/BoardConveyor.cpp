// Conveyor belts: before every new turn each belt carries its pieces one square along, middle
// pieces, floors and covers alike. Every piece is taken off the board before any is put back, so
// a belt shifts all its squares at once; the end of a belt wraps round to its head.
#include "board/Board.h"

#include "board/Cell.h"
#include "board/ConveyorRide.h"
#include "candy/CandySprite.h"

using pro::IntVec2;

namespace {

constexpr float kStepSeconds = 0.4f;      // one square along the belt
constexpr float kWrapHalfSeconds = 0.2f;  // off the end of the belt, then in at its head

// The three layers a belt carries, in the order they are moved.
enum class BeltLayer { MIDDLE, BOTTOM, TOP };

bool isDirectNeighbour(const IntVec2& a, const IntVec2& b) {
    const int dRow = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int dCol = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dRow + dCol == 1;
}

// A layer of a belt moves only when every piece of it can ride: a piece that stays where it is
// (a stone, or a part of a big piece, which moves only as a whole) would be run into by the
// piece behind it, so such a layer keeps still for the turn.
bool canLayerRide(const Board& board, const ConveyerLoop& belt, BeltLayer layer) {
    for (const IntVec2& pos : belt) {
        if (layer == BeltLayer::MIDDLE) {
            const CandySprite* candy = board.getCandy(pos);
            if (candy && (!candy->isConveyable() || isBigCandyType(candy->getType()))) return false;
        } else if (layer == BeltLayer::BOTTOM) {
            const CandySprite* bottom = board.getBottomCandy(pos.x, pos.y);
            if (bottom && !bottom->isConveyable()) return false;
        } else if (const pro::List<CandySprite*>* tops = board.getTopCandies(pos.x, pos.y)) {
            for (const CandySprite* top : *tops) {
                if (top && !top->isConveyable()) return false;
            }
        }
    }
    return true;
}

}  // namespace

// Takes the piece off its square and plays its ride to `to`; it is put back on the board, and
// the board released, when the ride ends.
void Board::carryOnConveyer(CandySprite* candy, const IntVec2& from, const IntVec2& to) {
    const Cell* fromCell = getCell(from);
    const Cell* toCell = getCell(to);
    if (!candy || !fromCell || !toCell) return;
    candy->putOffBoard();
    ++_busyCount;

    // One flat action stands for the moves and the landing call (see ConveyorRide).
    const sugar::Vec2 target = getCellPos(static_cast<float>(to.x), static_cast<float>(to.y));
    if (isDirectNeighbour(from, to)) {
        candy->runAction(ConveyorRide::create(kStepSeconds, target, this, candy, to));
        return;
    }
    // The end of the belt: out past the last square in the belt's direction, then in at the
    // head from the square before it.
    const IntVec2 beyond = BoardInfo::getNextConveyerPos(from, static_cast<ConveyerType>(fromCell->conveyor));
    const IntVec2 before = BoardInfo::getPrevConveyerPos(to, static_cast<ConveyerType>(toCell->conveyor));
    const IntVec2 outPos = beyond == IntVec2::MINUS_ONE ? to : beyond;
    const IntVec2 inPos = before == IntVec2::MINUS_ONE ? to : before;
    candy->runAction(ConveyorRide::createWrapping(
        kWrapHalfSeconds, getCellPos(static_cast<float>(outPos.x), static_cast<float>(outPos.y)),
        getCellPos(static_cast<float>(inPos.x), static_cast<float>(inPos.y)), target, this, candy, to));
}

void Board::moveConveyers() {
    for (const ConveyerLoop* belt : conveyerLists) {
        if (!belt) continue;
        const bool middleRides = canLayerRide(*this, *belt, BeltLayer::MIDDLE);
        const bool bottomRides = canLayerRide(*this, *belt, BeltLayer::BOTTOM);
        const bool topRides = canLayerRide(*this, *belt, BeltLayer::TOP);
        for (const IntVec2& pos : *belt) {
            const Cell* cell = getCell(pos);
            if (!cell || !cell->enabled) continue;
            const IntVec2 next = cell->nextConveyerPos;
            if (!next.isOnGrid()) continue;
            if (middleRides) carryOnConveyer(getCandy(pos), pos, next);
            if (bottomRides) carryOnConveyer(getBottomCandy(pos.x, pos.y), pos, next);
            if (!topRides) continue;
            // Always the lowest remaining cover, so the stack keeps its order at the destination.
            pro::List<CandySprite*>* tops = getTopCandies(pos.x, pos.y);
            for (int guard = tops ? tops->count : 0; guard > 0 && tops->count > 0; --guard) {
                CandySprite* top = (*tops)[0];
                if (!top) {
                    tops->removeAt(0);
                    continue;
                }
                carryOnConveyer(top, pos, next);
                if (tops->count > 0 && (*tops)[0] == top) break;  // it could not leave its square
            }
        }
    }
}
