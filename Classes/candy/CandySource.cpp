/*
 * Queues new pieces for one cell from a square just outside it. Each successful spawn reports the
 * remaining cooldown as that piece's wait, then lengthens the cooldown by one spacing, while
 * update() runs it down to 0. initWithCell() must come first, since without a level and board no
 * piece is made.
 */
#include "candy/CandySource.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "level/Level.h"

namespace {
constexpr float kSpawnSpacingSeconds = 0.12f;  // pieces of one source enter this far apart
}

void CandySource::initWithCell(Cell* cell, Board* board, Level* level) {
    _cell = cell;
    _board = board;
    _level = level;
    _spawnManager = SpawnManager::getInstance();
    _cooldown = 0.0f;
    resetPos();
}

void CandySource::resetPos() {
    if (!_cell) return;
    _spawnRow = _cell->row;
    _spawnCol = _cell->column;
    switch (_cell->gravity) {
    case pro::DIR_LEFT: _spawnCol -= 1; break;
    case pro::DIR_DOWN: _spawnRow += 1; break;
    case pro::DIR_RIGHT: _spawnCol += 1; break;
    default: _spawnRow -= 1; break;
    }
}

void CandySource::update(float dt) { _cooldown = std::max(0.0f, _cooldown - dt); }

CandySprite* CandySource::spawnNewCandy(float& delay) {
    delay = _cooldown;
    if (!_level || !_board || !_board->_layer || !_spawnManager) return nullptr;
    const CandyKind kind = _level->generateNewCandy(false, CandyColor::NONE, CandyColor::NONE);
    CandySprite* candy = _spawnManager->spawnCandySprite(kind, _board);
    if (!candy) return nullptr;  // an empty colour table makes nothing: the cell stays empty
    _board->_layer->addChildCandy(_spawnRow, _spawnCol, candy, _board);
    candy->setRowCol(_spawnRow, _spawnCol);
    // Adding instead of assigning spaces out a burst: three spawns from cooldown 0 wait 0, 0.12
    // and 0.24 s. A failed spawn returns earlier and uses up no time.
    _cooldown += kSpawnSpacingSeconds;
    return candy;
}
