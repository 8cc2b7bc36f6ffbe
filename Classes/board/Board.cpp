// Board construction and life: the copy of the description, the cells with their warps, expand
// directions and borders, the initial pieces of every layer, and the hand-back of every piece to
// the pool when the board goes.
#include "board/Board.h"

#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/CellFlags.h"
#include "candy/BigCandySprite.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "level/Level.h"

using pro::IntVec2;

Board::Board(const BoardInfo& info) {
    copyFrom(info);
    // Cover stacks start with their default room of 8 covers.
}

Board::~Board() {
    releaseAllCandies();
    for (auto& row : _cells) {
        for (Cell*& cell : row) {
            delete cell;
            cell = nullptr;
        }
    }
    for (CandyList* list : _pendingLists) delete list;
    _pendingLists.clear();
    _hintCandies.clear();
}

void Board::releaseAllCandies() {
    SpawnManager* pool = SpawnManager::getInstance();
    auto release = [pool](CandySprite* candy) {
        if (!candy) return;
        candy->retain();
        candy->onExitBoard();
        candy->removeFromParent(true);
        candy->stopAllActions();
        candy->unscheduleAllCallbacks();
        pool->returnCandySprite(candy);
        candy->release();
    };
    // Pieces still flying to the target bar would land on a board that no longer exists.
    for (CandySprite* flying : _flyingCandies) release(flying);
    _flyingCandies.clear();
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            release(_candies[row][col]);
            release(_bottoms[row][col]);
            release(_grounds[row][col]);
            for (CandySprite* top : _tops[row][col]) release(top);
            _candies[row][col] = nullptr;
            _pieceFacts[row * pro::kBoardCols + col] = PieceFacts();
            _bottoms[row][col] = nullptr;
            _grounds[row][col] = nullptr;
            _tops[row][col].clear();
        }
    }
}

bool Board::initWithLevel(Level* level) {
    _level = level;
    createCells();
    linkWarpsAndBorders();
    for (auto& row : _cells) {
        for (Cell* cell : row) {
            drawCell(cell, false);
            drawFixedDecorations(cell);
        }
    }
    placeInitialCandies();
    for (auto& row : _candies) {
        for (CandySprite* candy : row) {
            if (candy && candy->getType() == CandyType::PADLOCK) candy->linkWithChains();
        }
    }
    adjustIntCandyColors();
    return true;
}

void Board::createCells() {
    _exitSquareCount = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            delete _cells[row][col];
            Cell* cell = new Cell(cellInfos[row][col]);
            cell->row = row;
            cell->column = col;
            cell->_board = this;
            _cells[row][col] = cell;
            _cellFlags[row * pro::kBoardCols + col] = cell_flags::of(cell);
            if (cell->exit) _exitSquares[_exitSquareCount++] = row * pro::kBoardCols + col;
        }
    }
    _diagonalToggle = false;  // fresh cells start from the first diagonal
    _feedReachKnown = false;
}

void Board::linkWarpsAndBorders() {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            if (cell->enabled && cell->warpIn > 0) {
                const int id = cell->warpIn;
                cell->_warpExitCell = getCell([id](Cell* c) { return c->enabled && c->warpOut == id; });
                if (!cell->_warpExitCell) cell->warpIn = 0;
            }
            if (cell->enabled && cell->warpOut > 0) {
                const int id = cell->warpOut;
                cell->_warpEntranceCell = getCell([id](Cell* c) { return c->enabled && c->warpIn == id; });
                if (!cell->_warpEntranceCell) cell->warpOut = 0;
            }
            // The board can only grow into a missing cell right below or above an enabled one.
            const Cell* below = getCell(row + 1, col);
            const Cell* above = getCell(row - 1, col);
            const bool canExpand = cell->enabled && ((cell->expand == pro::DIR_DOWN && below && !below->enabled) ||
                                                     (cell->expand == pro::DIR_UP && above && !above->enabled));
            if (!canExpand) cell->expand = 0;
            cell->_border = cell->calcBorder(this);
        }
    }
    _feedReachKnown = false;  // the warps are linked now
}

void Board::placeInitialCandies() {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (!isCellEnabled(row, col)) continue;
            if (!_candies[row][col]) placeMiddleCandy(row, col);
            placeLayers(row, col);
        }
    }
}

void Board::placeMiddleCandy(int row, int col) {
    if (!_level || !_layer) return;
    // Avoid starting with a line: never the colour of the left neighbour, and the colour of the
    // piece above only when the piece two above does not break that column pair.
    CandyColor excludeAbove = CandyColor::NONE;
    if (const CandySprite* above = getCandy(row - 1, col)) {
        const CandySprite* twoAbove = getCandy(row - 2, col);
        if (!twoAbove || twoAbove->getColor() == above->getColor()) excludeAbove = above->getColor();
    }
    CandyColor excludeLeft = CandyColor::NONE;
    if (const CandySprite* left = getCandy(row, col - 1)) excludeLeft = left->getColor();

    CandyKind kind = _level->getInitCandyKind(*this, IntVec2(row, col), excludeAbove, excludeLeft);
    if (kind.type == CandyType::NONE) return;
    // The pieces that span several squares: the big kinds and the ground piece.
    if (isBigCandyType(kind.type) || getCandyLayer(kind.type) == CandyLayer::GROUND) {
        placeBigCandy(row, col, kind);
        return;
    }
    if (kind.type == CandyType::BUTTON) kind.group = initCandyInfos[row][col].group;
    CandySprite* candy = _layer->addNewCandy(row, col, kind, this);
    if (candy && kind.type == CandyType::PADLOCK) {
        // The padlock is drawn above the covers of its own cell and the pieces below it.
        _layer->addTopCandy(candy, this);
        candy->setLocalZOrder(minRow + rowCount - row + 9);
    }
}

void Board::placeBigCandy(int row, int col, const CandyKind& kind) {
    CandyKind masterKind = kind;
    masterKind.extra = 0;
    auto* master = dynamic_cast<BigCandySprite*>(_layer->addNewCandy(row, col, masterKind, this));
    if (!master) return;
    master->setMaster(master);
    const IntVec2 size = master->getCandySize();
    CandyKind partKind = kind;
    partKind.extra = 1;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            if (i == 0 && j == 0) continue;
            // A span reaching off the grid, or over a slot already taken, gets no part there.
            if (!pro::isOnGrid(row + i, col + j) || _candies[row + i][col + j]) continue;
            auto* part = dynamic_cast<BigCandySprite*>(_layer->addNewCandy(row + i, col + j, partKind, this));
            if (part) part->setMaster(master);
        }
    }
}

void Board::placeLayers(int row, int col) {
    if (!_layer) return;
    const InitCandyInfo& info = initCandyInfos[row][col];
    const CandyKind bottom = info.getBottomKind();
    if (bottom.type != CandyType::NONE) _layer->addNewBottomCandy(row, col, bottom, this);

    CandyKind covers[3];
    const int coverCount = info.getCoverKinds(covers);
    Cell* cell = _cells[row][col];
    for (int i = 0; i < coverCount; ++i) {
        if (!_layer->addNewTopCandy(row, col, covers[i], this)) continue;
        // Covers placed at start lock their cell here; covers put on later lock it in onAttach.
        const int strength = covers[i].extra;
        if (covers[i].type != CandyType::TIED) cell->_explodeLock += strength;
        cell->_moveLock += strength;
        cell->_swapLock += strength;
        noteCellChange(cell);
    }

    if (cell->groundShape > 0) {
        CandyKind ground;
        ground.type = CandyType::GROUND;
        ground.extra = cell->groundShape;
        _layer->addNewGroundCandy(row, col, ground, this);
    }
}
