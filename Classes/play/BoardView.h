// BoardView: where the boards of a level are shown and how pieces get there. It holds the node
// tree of the boards (boardRoot with the stencil, piece, board and effect layers), the cell
// geometry of the level's tall grid, the piece factories that put a piece into that tree and
// onto a board, and bringing a board into play with its spawn sources or taking it out. The
// match game layer and the board tests' host both build on it, so what they do is one code.
// It draws no effect and knows nothing of turns or of the scene. Main thread only.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "level/CandyKind.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

class Board;
class CandySource;
class CandySprite;

class BoardView {
public:
    // Board b of a level lies 13 rows below board b - 1 on the tall grid.
    static constexpr int kBoardRowStride = 13;
    static constexpr float kCandyScaleFactor = 1.04f;  // pieces are drawn a little larger than cells

    // Builds the tree at board scale 1; the owner adds getBoardRoot() to its own node.
    BoardView();
    // Deletes the spawn sources and hands back to the pool every piece still shown in the piece
    // layers that no board slot holds any more (spawned and not yet moved in, taken off for a
    // move): the pool owns every piece, and boards return only the pieces in their slots.
    ~BoardView();
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // ---- Scale: cells are 75 x 75 design units x boardScale, pieces boardScale x 1.04.
    void setBoardScale(float boardScale);
    float getBoardScale() const { return boardScale_; }
    float getCandyScale() const { return candyScale_; }
    sugar::Size getCellSize() const { return cellSize_; }

    // ---- Geometry, in boardRoot coordinates (design units). Cell (row, col) of board b has its
    // centre at (cellWidth x col, -cellHeight x (row + 13 b)); a null board counts as board 0.
    sugar::Vec2 getCellPos(const Board* board, float row, float col) const;
    // The centre of the board's rectangle of rows and columns.
    sugar::Vec2 getBoardCenterPos(const Board* board) const;
    // The cell centre in world coordinates.
    sugar::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const;
    // The cell under a point of the tall grid: row counted over all boards.
    pro::IntVec2 fromPointToPos(const sugar::Vec2& point) const;

    // ---- Piece factories. Each creates the piece through SpawnManager (addChildCandy and
    // addTopCandy place an existing one), gives it its cell position (centred on its span),
    // scale candyScale (not addTopCandy), the piece's own depth for its row (calcZOrder), sets
    // row and column where it creates the piece, writes the board slot named below, calls
    // onEnterBoard(board) and returns the piece; null without a board or a piece.
    // Candy layer; the middle slot (only on the grid); the level records the kind's type.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board);
    // Candy layer; no slot (the caller keeps the piece).
    CandySprite* addChildCandy(int row, int col, CandySprite* candy, Board* board);
    // Bottom layer, no span; the floor slot.
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board);
    // Top layer, no span; appended to the cell's cover stack.
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board);
    // Moves the piece into the top layer at its own row and column, keeping its running actions
    // and its scale; no slot.
    CandySprite* addTopCandy(CandySprite* candy, Board* board);
    // Ground layer, centred on its span; the ground slot.
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board);

    // ---- Boards in play. Enabling lets every cell and piece enter the board and gives each spawn
    // cell its source; disabling lets them leave, deletes the sources and hands the covers back
    // to their pool. A board out of play never becomes idle again (its busy count stays up).
    void enableBoard(Board* board, bool enable);
    // Advances every spawn source (once per frame).
    void updateSources(float dt);
    const pro::List<CandySource*>& getSources() const { return sources_; }

    // ---- The tree, bottom to top inside boardRoot.
    sugar::Node* getBoardRoot() const { return boardRoot_.get(); }
    sugar::Node* getStencilLayer() const { return stencilLayer_.get(); }
    sugar::Node* getGroundLayer() const { return groundLayer_.get(); }
    sugar::Node* getBottomLayer() const { return bottomLayer_.get(); }
    sugar::Node* getBoardLayerA() const { return boardLayerA_.get(); }
    sugar::Node* getBelowEffectLayer() const { return belowEffectLayer_.get(); }
    sugar::Node* getCandyLayer() const { return candyLayer_.get(); }
    sugar::Node* getTopLayer() const { return topLayer_.get(); }
    sugar::Node* getBoardLayerB() const { return boardLayerB_.get(); }
    sugar::Node* getEffectLayer() const { return effectLayer_.get(); }
    sugar::Node* getScoreLabelLayer() const { return scoreLabelLayer_.get(); }

private:
    // Puts a created piece on its layer at its place; the shared part of every factory.
    void place(CandySprite* candy, sugar::Node* layer, const Board* board, int row, int col, bool onSpan) const;
    void returnStrayPieces();

    sugar::RefPtr<sugar::Node> boardRoot_;
    sugar::RefPtr<sugar::Node> stencilLayer_;
    sugar::RefPtr<sugar::Node> groundLayer_;
    sugar::RefPtr<sugar::Node> bottomLayer_;
    sugar::RefPtr<sugar::Node> boardLayerA_;
    sugar::RefPtr<sugar::Node> belowEffectLayer_;
    sugar::RefPtr<sugar::Node> candyLayer_;
    sugar::RefPtr<sugar::Node> topLayer_;
    sugar::RefPtr<sugar::Node> boardLayerB_;
    sugar::RefPtr<sugar::Node> effectLayer_;
    sugar::RefPtr<sugar::Node> scoreLabelLayer_;
    float boardScale_ = 1.0f;
    float candyScale_ = kCandyScaleFactor;
    sugar::Size cellSize_;
    pro::List<CandySource*> sources_;  // owned: the spawn sources of the enabled boards
};
