/*
 * Builds the node tree a match is drawn in and puts pieces into its layers. The factories take a
 * piece from SpawnManager, place it by cell, record it on the board and then tell it that it has
 * entered. All positions derive from cellSize_, so the scale has to be set before pieces are
 * placed. enableBoard() brings a board into play or takes it out, creating and deleting the candy
 * sources that updateSources() advances. Pieces still in the piece layers when the view is
 * destroyed go back to the pool.
 */
#include "play/BoardView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/Board.h"
#include "board/BoardTypes.h"
#include "board/Cell.h"
#include "candy/CandySource.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/ClippingNode.h"
#include "level/Level.h"

namespace {

// Depths inside boardRoot, bottom to top.
enum BoardRootDepth : int {
    Z_STENCIL = 0,
    Z_GROUND = 1,
    Z_BOTTOM = 2,
    Z_BOARD_A = 3,
    Z_BELOW_EFFECT = 4,
    Z_CANDY = 5,
    Z_TOP = 6,
    Z_BOARD_B = 7,
    Z_EFFECT = 8,
    Z_SCORE_LABEL = 9,
};

// Visits the candy, the bottom, the ground and then the covers of one cell. The covers are walked
// in the board's own list, so f must not add to or remove from it.
template <class F>
void forEachPieceOf(Board* board, int row, int col, F&& f) {
    if (CandySprite* piece = board->_candies[row][col]) f(piece);
    if (CandySprite* piece = board->_bottoms[row][col]) f(piece);
    if (CandySprite* piece = board->_grounds[row][col]) f(piece);
    for (CandySprite* piece : board->_tops[row][col]) f(piece);
}

// Takes the piece off the screen and gives it back to the pool that owns it.
void returnToPool(CandySprite* piece) {
    // Removal from the parent may drop the last reference; this one keeps the piece alive until
    // the pool has taken it.
    piece->retain();
    piece->removeFromParent(true);
    SpawnManager::getInstance()->returnCandySprite(piece);
    piece->release();
}

}  // namespace

BoardView::BoardView() {
    boardRoot_ = sugar::Node::create();
    stencilLayer_ = sugar::Node::create();
    boardRoot_->addChild(stencilLayer_, Z_STENCIL);

    // The four piece layers show only inside the cells: a piece entering from above the board
    // is not drawn until it reaches a cell.
    const auto clippedLayer = [this](int z) {
        // All four clipping nodes share this one stencil, so a shape added to stencilLayer_ opens
        // the same area in each piece layer.
        sugar::RefPtr<sugar::ClippingNode> clip = sugar::ClippingNode::create(stencilLayer_);
        sugar::RefPtr<sugar::Node> layer = sugar::Node::create();
        // Callers get the inner layer, not the clipping node, so pieces added to it are clipped
        // without further work.
        clip->addChild(layer);
        boardRoot_->addChild(clip, z);
        return layer;
    };
    const auto plainLayer = [this](int z) {
        sugar::RefPtr<sugar::Node> layer = sugar::Node::create();
        boardRoot_->addChild(layer, z);
        return layer;
    };
    groundLayer_ = clippedLayer(Z_GROUND);
    bottomLayer_ = clippedLayer(Z_BOTTOM);
    boardLayerA_ = plainLayer(Z_BOARD_A);
    belowEffectLayer_ = plainLayer(Z_BELOW_EFFECT);
    candyLayer_ = clippedLayer(Z_CANDY);
    topLayer_ = clippedLayer(Z_TOP);
    boardLayerB_ = plainLayer(Z_BOARD_B);
    effectLayer_ = plainLayer(Z_EFFECT);
    scoreLabelLayer_ = plainLayer(Z_SCORE_LABEL);
    // Gives cellSize_ a value before the first piece is placed or fromPointToPos() divides by it.
    setBoardScale(1.0f);
}

// The view owns the sources in sources_. Pieces are returned here, while the layers still exist,
// so that they are not released along with the tree.
BoardView::~BoardView() {
    for (CandySource* source : sources_) delete source;
    sources_.clear();
    returnStrayPieces();
}

void BoardView::returnStrayPieces() {
    for (sugar::Node* layer : {candyLayer_.get(), topLayer_.get(), bottomLayer_.get(), groundLayer_.get()}) {
        // A copy, because returnToPool() takes each piece out of the layer's own child list during
        // the loop.
        const std::vector<sugar::Node*> children = layer->getChildren();
        for (sugar::Node* child : children) {
            if (auto* piece = dynamic_cast<CandySprite*>(child)) returnToPool(piece);
        }
    }
}

// Affects later placements only: pieces already in the layers keep their position and scale.
void BoardView::setBoardScale(float boardScale) {
    boardScale_ = boardScale;
    candyScale_ = boardScale * kCandyScaleFactor;
    cellSize_ = sugar::Size(gMatchDefCellSize * boardScale, gMatchDefCellSize * boardScale);
}

// ---- Geometry ----------------------------------------------------------------------------

sugar::Vec2 BoardView::getCellPos(const Board* board, float row, float col) const {
    const float boardIndex = board ? static_cast<float>(std::max(0, board->index)) : 0.0f;
    // Rows grow downwards, so y is negative below row 0. Boards are stacked by index: row 3 of
    // board 2 lies 3 + 2 * kBoardRowStride cell heights down. A null board or a negative index
    // counts as board 0.
    return sugar::Vec2(cellSize_.width * col,
                       -cellSize_.height * (row + static_cast<float>(kBoardRowStride) * boardIndex));
}

sugar::Vec2 BoardView::getBoardCenterPos(const Board* board) const {
    if (!board) return sugar::Vec2::ZERO;
    // The middle between the centres of the first and last rows: minRow 1 with 8 rows gives 1 + 7
    // * 0.5 = 4.5, the line between rows 4 and 5.
    const float row = static_cast<float>(board->minRow) + static_cast<float>(board->rowCount - 1) * 0.5f;
    const float col = static_cast<float>(board->minCol) + static_cast<float>(board->colCount - 1) * 0.5f;
    return getCellPos(board, row, col);
}

sugar::Vec2 BoardView::getCellWorldPos(const Board* board, const pro::IntVec2& pos) const {
    return stencilLayer_->convertToWorldSpace(getCellPos(board, static_cast<float>(pos.x), static_cast<float>(pos.y)));
}

// The inverse of getCellPos() for board 0; for another board the row still includes its stride
// offset. The result is not limited to the board, so callers must check the range.
pro::IntVec2 BoardView::fromPointToPos(const sugar::Vec2& point) const {
    // Adding 0.5 before floor picks the nearest cell centre: with cells 80 high, y = -130 gives
    // 1.625 + 0.5 = 2.125, so row 2. A plain cast would round towards zero and turn y = 50
    // (-0.125) into row 0 instead of -1.
    const int row = static_cast<int>(std::floor(-point.y / cellSize_.height + 0.5f));
    const int col = static_cast<int>(std::floor(point.x / cellSize_.width + 0.5f));
    return pro::IntVec2(row, col);
}

// ---- Piece factories ---------------------------------------------------------------------

void BoardView::place(CandySprite* candy, sugar::Node* layer, const Board* board, int row, int col,
                      bool onSpan) const {
    // Row and col name the first cell of the span, and the piece is centred over all of it: a 2x2
    // piece at row 3, col 4 is placed at 3.5, 4.5. Without onSpan it is centred on its own cell,
    // whatever its size.
    const pro::IntVec2 span = onSpan ? candy->getCandySize() : pro::IntVec2::ONE;
    candy->setPosition(getCellPos(board, static_cast<float>(row) + static_cast<float>(span.x - 1) * 0.5f,
                                  static_cast<float>(col) + static_cast<float>(span.y - 1) * 0.5f));
    candy->setScale(candyScale_);
    // A piece further down the board is drawn beneath the pieces above it; the piece's own rule.
    layer->addChild(candy, candy->calcZOrder(row));
}

// The piece is placed, recorded on the board and given its row and column before onEnterBoard(),
// so that call finds it fully set up. Returns null, with the board unchanged, when no piece could
// be spawned.
CandySprite* BoardView::addNewCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    place(candy, candyLayer_.get(), board, row, col, true);
    board->setCandy(row, col, candy);
    candy->setRowCol(row, col);
    if (board->_level) board->_level->set_specialElem(kind.type);
    candy->onEnterBoard(board);
    return candy;
}

// Only shows the piece: the board's cell and the piece's own row and column are not written, so
// the caller has to keep them right.
CandySprite* BoardView::addChildCandy(int row, int col, CandySprite* candy, Board* board) {
    if (!candy || !board) return nullptr;
    place(candy, candyLayer_.get(), board, row, col, true);
    candy->onEnterBoard(board);
    return candy;
}

// Centred on its one cell even if its size spans several, unlike candies and ground pieces.
CandySprite* BoardView::addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    place(candy, bottomLayer_.get(), board, row, col, false);
    board->setBottomCandy(row, col, candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

// Covers are added to a list instead of replacing one another, so a cell can hold several.
CandySprite* BoardView::addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    place(candy, topLayer_.get(), board, row, col, false);
    if (pro::List<CandySprite*>* tops = board->getTopCandies(row, col)) tops->add(candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

// Uses the row and column stored in the piece, which must be set beforehand. Its scale stays as it
// is, and it is not added to the board's list of covers here.
CandySprite* BoardView::addTopCandy(CandySprite* candy, Board* board) {
    if (!candy || !board) return nullptr;
    // Moved between layers without clean-up: the piece keeps its running actions.
    candy->retain();
    // The piece has no parent until it is added again; the retain keeps it alive in between.
    candy->removeFromParent(false);
    candy->setPosition(getCellPos(board, static_cast<float>(candy->getRow()), static_cast<float>(candy->getCol())));
    topLayer_->addChild(candy, candy->calcZOrder(candy->getRow()));
    candy->release();
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* BoardView::addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    place(candy, groundLayer_.get(), board, row, col, true);
    board->setGroundCandy(row, col, candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

// ---- Boards in play ----------------------------------------------------------------------

void BoardView::enableBoard(Board* board, bool enable) {
    if (!board) return;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = board->_cells[row][col];
            // A position without a cell is skipped whole, including any pieces recorded there.
            if (!cell) continue;
            if (enable) {
                cell->onEnterBoard(board);
                // The check for an existing source lets a board be enabled twice without a second
                // source for the same cell.
                if (cell->_isSpawnCell && !cell->_source) {
                    cell->_source = new CandySource();
                    cell->_source->initWithCell(cell, board, board->_level);
                    sources_.add(cell->_source);
                }
                forEachPieceOf(board, row, col, [board](CandySprite* piece) { piece->onEnterBoard(board); });
                continue;
            }
            cell->onExitBoard();
            if (cell->_source) {
                // Taken off the list before it is deleted, or updateSources() would call a source
                // that no longer exists.
                sources_.remove(cell->_source);
                delete cell->_source;
                cell->_source = nullptr;
            }
            forEachPieceOf(board, row, col, [](CandySprite* piece) { piece->onExitBoard(); });
            // The covers leave with the board; they go back to their pool rather than stay
            // behind in the tree unowned.
            pro::List<CandySprite*> tops = board->_tops[row][col];
            // Emptied before the pieces are returned, so the board keeps no pointer to a piece the
            // pool may hand out again; the loop below runs on the copy.
            board->_tops[row][col].clear();
            for (CandySprite* top : tops) returnToPool(top);
        }
    }
    board->_enabled = enable;
    // Each disabling adds one and enabling resets to 0, so two disablings in a row are undone by a
    // single enabling.
    board->_busyCount = enable ? 0 : board->_busyCount + 1;
}

void BoardView::updateSources(float dt) {
    // A source at rest stays at 0 (max(0, 0 - dt) is 0): only those counting down need the call.
    for (CandySource* source : sources_) {
        if (source->getCooldown() != 0.0f) source->update(dt);
    }
}
