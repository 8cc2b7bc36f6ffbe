// Movement of a piece: registration in its layer slot, the waypoints collected while the board
// decides a fall, playing them as actions, and the small landing bounce.
#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/FallPath.h"
#include "candy/LandingBounce.h"
#include "candy/TopCandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"

namespace {

constexpr float kLandingDelaySeconds = 0.05f;
constexpr float kBounceRatio = 0.08f;  // of the cell height
constexpr float kBounceOutSeconds = 0.08f;
constexpr float kBounceBackSeconds = 0.09f;
const char* const kEndMoveKey = "onEndMove";

bool isCover(CandyType type) { return getCandyLayer(type) == CandyLayer::TOP; }

}  // namespace

void CandySprite::registerInSlot(int row, int col) {
    if (!_board) return;
    switch (getCandyLayer(_kind.type)) {
    case CandyLayer::BOTTOM: _board->setBottomCandy(row, col, this); break;
    case CandyLayer::TOP: {
        pro::List<CandySprite*>* tops = _board->getTopCandies(row, col);
        if (tops && !tops->contains(this)) tops->add(this);
        break;
    }
    case CandyLayer::GROUND: _board->setGroundCandy(row, col, this); break;
    default: _board->setCandy(row, col, this); break;
    }
}

void CandySprite::registerMainSlot(int row, int col) {
    if (_board) _board->setCandy(row, col, this);
}

void CandySprite::clearMainSlot() {
    if (_board) _board->clearCandy(_row, _col, this);
}

void CandySprite::putOnBoard(int row, int col) {
    registerInSlot(row, col);
    _row = row;
    _col = col;
    if (isCover(_kind.type) && pro::isOnGrid(row, col)) {
        if (auto* cover = dynamic_cast<TopCandySprite*>(this)) cover->onAttach();
    }
    setLocalZOrder(calcZOrder(row));
    setState(STATE_IDLE);
}

void CandySprite::putOffBoard() {
    if (isCover(_kind.type) && _board) {
        pro::List<CandySprite*>* tops = _board->getTopCandies(_row, _col);
        if (tops && tops->contains(this)) {
            if (auto* cover = dynamic_cast<TopCandySprite*>(this)) cover->onDetach();
            tops->remove(this);
        }
    } else {
        clearSlot();
    }
    setState(STATE_MOVING);
}

void CandySprite::reserveMoveTo(int row, int col) {
    // The new slot first, while the piece still holds its old one: the board then takes the
    // piece's facts from the old square.
    registerMainSlot(row, col);
    if (row != _row || col != _col) clearMainSlot();
    _row = row;
    _col = col;
}

bool CandySprite::addNextMovePos(int row, int col, float delaySeconds) {
    if (row == _row && col == _col) return false;
    _path.addDelay(delaySeconds);
    _path.addMove(row - _row, col - _col, 0);
    reserveMoveTo(row, col);
    return true;
}

bool CandySprite::addNextMovePos(int row, int col, bool, int value) {
    if (row == _row && col == _col) return false;
    _path.addMove(row - _row, col - _col, value);
    reserveMoveTo(row, col);
    return true;
}

bool CandySprite::addNextMovePos(int row, int col, pro::Direction out, pro::Direction in) {
    if (row == _row && col == _col) return false;
    _path.addHole(row, col, out, in);
    reserveMoveTo(row, col);
    return true;
}

void CandySprite::startMoving() {
    setState(STATE_MOVING);
    auto land = [this] {
        if (_destroyed) return;
        // A delayed blow that caught the piece on its way is still coming: the piece lands
        // dying, so the board stays busy until the blow takes it (or it survives and stands).
        // Landing idle would let the turn end and a swap start under a blow already scheduled.
        if (_state == STATE_DYING && _pendingHits > 0) return;
        setState(STATE_IDLE);
        unschedule(kEndMoveKey);
        scheduleOnce([this](float) { onEndMove(); }, kLandingDelaySeconds, kEndMoveKey);
    };
    // Pauses and straight moves fall as one flat action; a path through a warp fades as it
    // slides and plays as nested actions.
    FallPath::Part parts[FallPath::kMaxParts];
    const int count = _path.makeFallParts(parts, FallPath::kMaxParts, _board);
    if (count >= 0) {
        runAction(FallPath::create(parts, count, land));
    } else {
        sugar::ActionList actions;
        _path.makeAction(actions, _board);
        actions.push_back(sugar::CallFunc::create(land));
        runAction(sugar::Sequence::createWithList(std::move(actions)));
    }
    _path.clear();
}

bool CandySprite::hasLeftSquare(int square, uint32_t refill) const {
    return refill == _leftRefill && square >= 0 && square < pro::kBoardCellCount && _leftSquares.test(square);
}

void CandySprite::noteLeftSquare(int square, uint32_t refill) {
    if (square < 0 || square >= pro::kBoardCellCount) return;
    if (refill != _leftRefill) {
        _leftSquares.reset();
        _leftRefill = refill;
    }
    _leftSquares.set(square);
}

void CandySprite::onEndMove() {
    if (_state != STATE_IDLE || !_board || !pro::isOnGrid(_row, _col)) return;
    setLocalZOrder(calcZOrder(_row));
    const Cell* cell = getCell();
    const float b = kBounceRatio * _board->getCellSize().height;
    sugar::Vec2 offset;
    switch (cell ? cell->gravity : 0) {
    case pro::DIR_UP: offset = sugar::Vec2(0.0f, -b); break;
    case pro::DIR_LEFT: offset = sugar::Vec2(b, 0.0f); break;
    case pro::DIR_DOWN: offset = sugar::Vec2(0.0f, b); break;
    case pro::DIR_RIGHT: offset = sugar::Vec2(-b, 0.0f); break;
    default: break;
    }
    runAction(LandingBounce::create(kBounceOutSeconds, kBounceBackSeconds, offset));
}
