// Cell: neighbours, layers, border mask, decoration nodes, the spawn-cell rule, expansion and the
// floor hit.
#include "board/Cell.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "level/Level.h"
#include "pro/SoundEffects.h"

Cell::Cell(const CellInfo& info) : CellInfo(info) {}

Cell::~Cell() {
    for (sugar::Node* node : _nodes) {
        node->removeFromParent(true);
        node->release();
    }
    _nodes.clear();
}

Cell* Cell::neighbor(int dRow, int dCol) const { return _board ? _board->getCell(row + dRow, column + dCol) : nullptr; }

Cell* Cell::getTopCell() const { return neighbor(-1, 0); }
Cell* Cell::getBottomCell() const { return neighbor(1, 0); }
Cell* Cell::getLeftCell() const { return neighbor(0, -1); }
Cell* Cell::getRightCell() const { return neighbor(0, 1); }
Cell* Cell::getTopLeftCell() const { return neighbor(-1, -1); }
Cell* Cell::getLeftBottomCell() const { return neighbor(1, -1); }
Cell* Cell::getBottomRightCell() const { return neighbor(1, 1); }
Cell* Cell::getRightTopCell() const { return neighbor(-1, 1); }

CandySprite* Cell::getCandy() const { return _board ? _board->getCandy(row, column) : nullptr; }
CandySprite* Cell::getBottomCandy() const { return _board ? _board->getBottomCandy(row, column) : nullptr; }
CandySprite* Cell::getGroundCandy() const { return _board ? _board->getGroundCandy(row, column) : nullptr; }
CandySprite* Cell::getTopmostCandy() const { return _board ? _board->getTopmostCandy(row, column) : nullptr; }

pro::List<CandySprite*>* Cell::getTopCandies() const {
    return _board ? _board->getTopCandies(row, column) : nullptr;
}

bool Cell::getBottomTileFlag() const {
    const CandySprite* bottom = getBottomCandy();
    return bottom && bottom->getType() == CandyType::TILE;
}

int Cell::calcBorder(const Board* board) const {
    if (!enabled || !board) return 0;
    int border = 0;
    for (pro::Direction8 direction : pro::kDirections8) {
        const Cell* next = board->getNeighborCell(getPos(), direction);
        if (!next || !next->enabled) border |= direction;
    }
    return border;
}

void Cell::addNode(sugar::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    node->retain();
    _nodes.add(node);
}

sugar::Node* Cell::findNode(const std::string& name) const {
    for (sugar::Node* node : _nodes) {
        if (node->getName() == name) return node;
    }
    return nullptr;
}

void Cell::setVisible(bool visible) {
    for (sugar::Node* node : _nodes) node->setVisible(visible);
}

void Cell::setEnabled(bool enable) {
    setVisible(enable);
    _isSpawnCell = false;
    const bool knownGravity = gravity == pro::DIR_UP || gravity == pro::DIR_LEFT || gravity == pro::DIR_DOWN ||
                              gravity == pro::DIR_RIGHT;
    // A warp exit is fed by its entrance, never by a source.
    if (enable && enabled && warpOut <= 0 && knownGravity) _isSpawnCell = decideSpawnCell();
}

// A cell is a spawn cell when nothing can reach it from its source side: the straight line
// towards that side leaves the board through disabled pass-through cells only, or a wall stands
// on that side and no enabled diagonal cell on that side could feed it by sliding.
bool Cell::decideSpawnCell() const {
    if (!_board) return false;
    const int rowCount = _board->rowCount;
    const int colCount = _board->colCount;
    const pro::IntVec2 step = pro::getDirectionOffset(gravity);
    const auto enabledAt = [this](int r, int c) {
        const Cell* cell = _board->getCell(r, c);
        return cell && cell->enabled;
    };

    // The edge the straight walk must pass: row -1 / column -1 going up or left, row rowCount /
    // column colCount going down or right (the counts serve as index limits).
    const auto pastEdge = [&](int r, int c) {
        switch (gravity) {
        case pro::DIR_UP: return r < 0;
        case pro::DIR_LEFT: return c < 0;
        case pro::DIR_DOWN: return r >= rowCount;
        default: return c >= colCount;
        }
    };
    if (gravity == pro::DIR_DOWN && row >= rowCount) return false;
    if (gravity == pro::DIR_RIGHT && column >= colCount) return false;

    int r = row + step.x;
    int c = column + step.y;
    while (!pastEdge(r, c)) {
        const Cell* cell = _board->getCell(r, c);
        if (!cell || cell->enabled || !cell->passThrough) break;
        r += step.x;
        c += step.y;
    }
    if (pastEdge(r, c)) return true;

    const Cell* source = _board->getCell(row + step.x, column + step.y);
    if (!source || source->enabled || source->passThrough) return false;

    // A wall on the source side: the two diagonal cells on that side are the possible feeders.
    switch (gravity) {
    case pro::DIR_UP:
        if (enabledAt(row - 1, column - 1)) return false;
        if (column + 1 == colCount) return true;
        return !enabledAt(row - 1, column + 1);
    case pro::DIR_LEFT:
        if (row > 0 && enabledAt(row - 1, column - 1)) return false;
        if (row + 1 == rowCount) return true;
        return !enabledAt(row + 1, column - 1);
    case pro::DIR_DOWN:
        if (column > 0 && enabledAt(row + 1, column - 1)) return false;
        if (column + 1 == colCount) return true;
        return !enabledAt(row + 1, column + 1);
    default:  // from the right
        if (row > 0 && enabledAt(row - 1, column + 1)) return false;
        if (row + 1 == rowCount) return true;
        return !enabledAt(row + 1, column + 1);
    }
}

void Cell::onEnterBoard(Board* board) {
    _board = board;
    setEnabled(true);
}

void Cell::onExitBoard() {
    setVisible(false);
    _isSpawnCell = false;
    _board = nullptr;
}

bool Cell::processExpand() {
    if (!_board || (expand != pro::DIR_DOWN && expand != pro::DIR_UP)) return false;
    const int towards = expand == pro::DIR_DOWN ? 1 : -1;
    Cell* next = _board->getCell(row + towards, column);
    if (!next || next->enabled) return false;

    next->enabled = true;
    next->_isSpawnCell = false;
    next->gravity = gravity;
    _board->noteCellChange(next);
    const Cell* beyond = _board->getCell(next->row + towards, next->column);
    next->expand = (beyond && !beyond->enabled) ? expand : 0;
    expand = 0;

    // The new cell changes the borders around it.
    next->_border = next->calcBorder(_board);
    for (pro::Direction8 direction : pro::kDirections8) {
        if (Cell* around = _board->getNeighborCell(next, direction)) around->_border = around->calcBorder(_board);
    }
    _board->drawCell(this, true);
    _board->drawCell(next, true);
    return true;
}

void Cell::destroyBottom(int strength, bool spreadTile) {
    if (!_board || !enabled) return;
    processExpand();

    const CandySprite* candy = getCandy();
    if (candy && candy->isBottomCoverable()) return;
    if (const pro::List<CandySprite*>* tops = getTopCandies()) {
        for (const CandySprite* top : *tops) {
            if (top && top->isBottomCoverable()) return;
        }
    }

    CandySprite* bottom = getBottomCandy();
    if (bottom) {
        if (bottom->getType() != CandyType::TILE)
            bottom->destroy(strength, REASON_MATCH, 0, false, CandyColor::NONE);
        return;
    }
    if (!spreadTile || !_board->_layer) return;
    CandyKind tile;
    tile.type = CandyType::TILE;
    if (!_board->_layer->addNewBottomCandy(row, column, tile, _board)) return;
    pro::playEffect(pro::SOUND_BREAK_FIND_TILE);
    if (_board->_level) _board->_level->onCandyAcquired(tile);
}

void Cell::destroyDelay(float delay, int strength, bool spreadTile, pro::TDirection) {
    if (_nodes.isEmpty() || !_nodes[0]->isVisible()) return;
    // One flat wait-then-call, ending on the frame of a delay followed by a call.
    _nodes[0]->runAction(
        DelayedCall::create(delay, [this, strength, spreadTile] { destroyBottom(strength, spreadTile); }));
}
