// The gravity arrows: on a board where pieces do not all fall straight down, arrows run from the
// spawn cells along the gravity paths, one cell per 0.1 s, so the player sees where pieces go.
#include "board/Board.h"

#include "board/BoardHost.h"
#include "board/Cell.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"

namespace {

constexpr const char* kArrowFrame = "images/plist/img_candy/move_arrow.png";
constexpr std::uint8_t kArrowOpacity = 200;
constexpr float kArrowStepSeconds = 0.1f;  // per cell along the path, and how long an arrow shows
// No path that visits each cell once is longer than the grid, so this depth is never reached by
// a layout whose gravities do not circle.
constexpr int kMaxArrowDepth = pro::kBoardCellCount;

// The arrow picture points left; it turns to point the way pieces move.
float arrowRotation(int gravity) {
    switch (gravity) {
    case pro::DIR_UP: return 90.0f;
    case pro::DIR_DOWN: return -90.0f;
    case pro::DIR_RIGHT: return 180.0f;
    default: return 0.0f;
    }
}

using Visited = bool[pro::kBoardRows][pro::kBoardCols];

void showArrowsFrom(Board& board, Cell* cell, int depth, Visited& visited) {
    if (!cell || depth >= kMaxArrowDepth || visited[cell->row][cell->column]) return;
    visited[cell->row][cell->column] = true;

    if (cell->enabled && board._layer) {
        sugar::RefPtr<sugar::Sprite> arrow = sugar::createSpriteWithFrameName(kArrowFrame);
        if (arrow) {
            arrow->setOpacity(kArrowOpacity);
            arrow->setVisible(false);
            auto action = sugar::Sequence::create(sugar::DelayTime::create(depth * kArrowStepSeconds),
                                                  sugar::Show::create(), sugar::DelayTime::create(kArrowStepSeconds),
                                                  sugar::RemoveSelf::create());
            board._layer->showNodeEffect(
                arrow.get(), board.getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column)),
                arrowRotation(cell->gravity), 1.0f, action.get(), 0);
        }
    }

    // Onwards to every neighbour fed from this cell, except back towards this cell's own source.
    const Cell* source = board.getPrevDropCell(cell);
    for (pro::Direction direction : pro::kDirections4) {
        Cell* next = board.getNeighborCell(cell, static_cast<pro::Direction8>(direction));
        if (!next || next == source || board.getPrevDropCell(next) != cell) continue;
        showArrowsFrom(board, next, depth + 1, visited);
    }
}

}  // namespace

void Board::showGravityMap() {
    bool anyTurned = false;
    for (int row = 0; row < pro::kBoardRows && !anyTurned; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const Cell* cell = _cells[row][col];
            if (cell && cell->enabled && cell->gravity != pro::DIR_UP) {
                anyTurned = true;
                break;
            }
        }
    }
    if (!anyTurned) return;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            if (cell && cell->enabled && cell->_isSpawnCell) showGravityMap(cell, 0);
        }
    }
}

void Board::showGravityMap(Cell* cell, int depth) {
    Visited visited = {};
    showArrowsFrom(*this, cell, depth, visited);
}
