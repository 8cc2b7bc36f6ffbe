// CandySprite: initialisation, the base answers of the virtual queries, animations and the small
// board helpers. The destroy protocol is in CandyDestroy.cpp, movement in CandyMovement.cpp and
// the picture in CandyImage.cpp.
#include "candy/CandySprite.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "level/Level.h"

CandySprite::CandySprite() = default;

CandySprite::~CandySprite() { releaseImage(); }

// Resets the piece so that one object can serve again as another kind. The kind is stored before
// updateImage(), which builds the picture from it, and the old picture is released first. The
// board is told last, once every field it may read is set.
bool CandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _kind = kind;
    _row = -1;
    _col = -1;
    _state = STATE_DETACHED;
    _board = board;
    _isDetached = false;
    _reserved = false;
    _path.clear();
    _pendingHits = 0;
    _function = FUNCTION_DEFAULT;
    _convertType = CONVERT_NONE;
    _destroyed = false;
    _removed = false;
    _leftSquares.reset();
    _leftRefill = 0;
    releaseImage(true);
    updateImage();
    noteBoardChange();
    return true;
}

void CandySprite::setState(int state) {
    // An unchanged state returns early, so repeated calls don't raise the board's change count.
    if (_state == state) return;
    _state = state;
    noteBoardChange();
}

void CandySprite::setReserved(bool reserved) {
    if (_reserved == reserved) return;
    _reserved = reserved;
    noteBoardChange();
}

void CandySprite::noteBoardChange() const {
    if (_board) _board->notePieceChange(this);
}

pro::IntVec2 CandySprite::getCandySize() const { return pro::IntVec2::ONE; }
bool CandySprite::isExplodable() const { return true; }
bool CandySprite::isSinglyExplodable() const { return false; }
bool CandySprite::isMatchable() const { return false; }
bool CandySprite::isMovable() const { return false; }
bool CandySprite::isExplodableByNeighbor(CandyColor) const { return false; }
bool CandySprite::isEffectiveToNeighbors() const { return false; }
bool CandySprite::isConveyable() const { return true; }
bool CandySprite::isLinearBlockable() const { return false; }
bool CandySprite::isBottomCoverable() const { return false; }
bool CandySprite::isBottomImpossible() const { return false; }

void CandySprite::onEnterBoard(Board* board) {
    // The board is set before the state, so that the change is reported to the board being
    // entered.
    _board = board;
    setState(STATE_IDLE);
}

void CandySprite::onExitBoard() {
    // The state changes while _board is still set; with the pointer cleared first,
    // noteBoardChange() would do nothing and the board would miss the exit.
    setState(STATE_DETACHED);
    _board = nullptr;
}

float CandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    return isTargetableCandyType(_kind.type) ? 0.1f : 0.0f;
}

void CandySprite::onAfterDestroy() {}

void CandySprite::linkWithChains() {}

Cell* CandySprite::getCell() const { return _board ? _board->getCell(_row, _col) : nullptr; }

bool CandySprite::needsTargetAction() const {
    // Special pieces count for their targets at once; every other kind a level can collect flies.
    const bool collectable = isTargetableCandyType(_kind.type) && !isSpecialCandyType(_kind.type);
    if (!collectable || !_board || !_board->_level) return false;
    // The level answers with a target index, so 0 is a valid match and only a negative value means
    // that no target accepts the kind.
    return _board->_level->getAcceptableTarget(_kind, true) >= 0;
}

void CandySprite::processDelayedDestroy() {
    if (_pendingHits <= 0) return;
    // With two hits pending, the first call leaves one and the piece stays dying; the second
    // reaches 0 and may return it to idle.
    --_pendingHits;
    // A destroyed piece stays dying: only a piece that survived its hits stands again.
    if (_pendingHits == 0 && _state == STATE_DYING && !_destroyed) setState(STATE_IDLE);
}

bool CandySprite::hasTop() const {
    // Without a board the list is null, which counts as having no cover, as does an empty list.
    const pro::List<CandySprite*>* tops = _board ? _board->getTopCandies(_row, _col) : nullptr;
    return tops && tops->count > 0 && tops->getLast() != nullptr;
}

bool CandySprite::getBottomTileFlag() const {
    const CandySprite* bottom = _board ? _board->getBottomCandy(_row, _col) : nullptr;
    return bottom && bottom->getType() == CandyType::TILE;
}

// The piece's own answer comes first; the topmost cover is asked only when the piece itself
// doesn't react, so either one is enough.
bool CandySprite::queryExplodableByNeighbor(CandyColor color) const {
    if (isExplodableByNeighbor(color)) return true;
    const CandySprite* top = _board ? _board->getTopmostCandy(_row, _col) : nullptr;
    return top && top->isExplodableByNeighbor(color);
}

// Depth falls as the row number grows: with minRow 0 and 9 rows, row 0 gives 8 and row 8 gives 0.
// A bomb in row 8 gets 10, above every ordinary piece of such a board.
int CandySprite::calcZOrder(int row) const {
    if (!_board) return 0;
    int z = _board->minRow + _board->rowCount - row - 1;
    if (_kind.type == CandyType::BOMB) z += 10;
    return z;
}
