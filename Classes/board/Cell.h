// Cell: one square of a board, enabled or not, with what the board learns about it at load
// (warp partners, spawn cell, border mask), the three lock counters the covers raise, and the
// decoration nodes drawn for it (the first one is always its frame). It answers neighbour and
// layer questions and hits its own floor; it never moves pieces.
#pragma once

#include <string>

#include "level/CellInfo.h"
#include "pro/Direction.h"
#include "pro/List.h"

namespace sugar {
class Node;
}

class Board;
class CandySprite;
class CandySource;

class Cell : public CellInfo {
public:
    explicit Cell(const CellInfo& info);
    ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    Board* _board = nullptr;             // not owned
    Cell* _warpExitCell = nullptr;       // for a warp entrance: the enabled exit with the same id
    Cell* _warpEntranceCell = nullptr;   // for a warp exit: the enabled entrance with the same id
    bool _isSpawnCell = false;           // new pieces are generated here (setEnabled decides)
    CandySource* _source = nullptr;      // created and owned by the match game layer
    int _explodeLock = 0;                // FROZEN + CHAINED strengths: no match while above 0
    int _moveLock = 0;                   // all cover strengths: no fall, slide or swap while above 0
    int _swapLock = 0;                   // all cover strengths: no swap while above 0
    int _border = 0;                     // pro::Direction8 bits of the sides without an enabled cell
    pro::List<sugar::Node*> _nodes;      // decoration nodes (retained); the first is the frame
    float _targetScore = 0.0f;           // how much hitting this cell helps the targets

    // Neighbours, null outside the grid or without a board.
    Cell* getTopCell() const;
    Cell* getBottomCell() const;
    Cell* getLeftCell() const;
    Cell* getRightCell() const;
    Cell* getTopLeftCell() const;
    Cell* getLeftBottomCell() const;
    Cell* getBottomRightCell() const;
    Cell* getRightTopCell() const;

    // The pieces on the cell's layers, null when empty.
    CandySprite* getCandy() const;
    CandySprite* getBottomCandy() const;
    CandySprite* getGroundCandy() const;
    CandySprite* getTopmostCandy() const;  // last of the cover stack
    pro::List<CandySprite*>* getTopCandies() const;
    bool getBottomTileFlag() const;  // the floor piece is a TILE

    // The OR of the Direction8 bits of every side whose neighbour is off the grid, missing or
    // disabled; 0 for a disabled cell.
    int calcBorder(const Board* board) const;

    void addNode(sugar::Node* node);  // passes its opacity to its children, appended to _nodes
    sugar::Node* findNode(const std::string& name) const;
    void setVisible(bool visible);
    // Shows or hides the nodes and decides again whether the cell is a spawn cell.
    void setEnabled(bool enable);
    void onEnterBoard(Board* board);
    void onExitBoard();

    // Hits the floor: the board may grow first (expand), a shielding piece or cover stops the hit,
    // a floor other than TILE takes it, and an empty floor under a spreading group gets a TILE.
    void destroyBottom(int strength, bool spreadTile);
    // destroyBottom after `delay` seconds, run on the frame node; nothing when the frame is hidden.
    void destroyDelay(float delay, int strength, bool spreadTile, pro::TDirection directions);
    // Enables the disabled cell the expand arrow points at; true when the board grew.
    bool processExpand();

    // Board fades, with their durations in seconds (drawn by the decoration code).
    void fadeInInit();
    float fadeIn();
    float fadeOut(int mode);

private:
    Cell* neighbor(int dRow, int dCol) const;
    bool decideSpawnCell() const;
};
