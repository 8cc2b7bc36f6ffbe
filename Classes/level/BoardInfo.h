// BoardInfo: the static description of one board of a level: the 10 x 9 squares (CellInfo),
// the initial pieces (InitCandyInfo), the bounding box of the enabled squares and the conveyor
// loops derived from the squares' belt types. Board derives from it and copies it with copyFrom.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "level/CellInfo.h"
#include "level/ConveyerType.h"
#include "level/InitCandyInfo.h"
#include "level/LevelProblem.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

using ConveyerLoop = pro::List<pro::IntVec2>;

class BoardInfo {
public:
    int index = -1;  // position in the level's "boards", from 0; -1 before reading
    int link = 0;    // 1 links this board to the next one in "boards"
    CellInfo cellInfos[pro::kBoardRows][pro::kBoardCols];
    InitCandyInfo initCandyInfos[pro::kBoardRows][pro::kBoardCols];
    // Bounding box of the enabled squares; rowCount and colCount are 0 (and minRow, minCol stay
    // 10 and 9) when no square is enabled.
    int minRow = pro::kBoardRows;
    int minCol = pro::kBoardCols;
    int rowCount = 0;
    int colCount = 0;
    // Each conveyor loop as the ordered list of its squares; the loops are owned.
    pro::List<ConveyerLoop*> conveyerLists;

    BoardInfo();
    BoardInfo(const BoardInfo&) = delete;
    BoardInfo& operator=(const BoardInfo&) = delete;
    virtual ~BoardInfo();

    // Reads one board object ("map", "layout", "layout2", "link") and runs initConstruct. A board
    // the reader refuses leaves this object unchanged and returns false; each problem is added to
    // `problems` (when given) with a path below `path` (for example "boards[1]").
    bool init(int index, const rapidjson::Value& json, LevelProblems* problems = nullptr, const char* path = "board");

    // Fills the board from already decoded words (row-major 10 x 9 tables), then initConstruct.
    // Returns initConstruct's answer.
    bool initWithWords(int index, int link, const uint32_t (&map)[pro::kBoardRows][pro::kBoardCols],
                       const uint32_t (&layout)[pro::kBoardRows][pro::kBoardCols],
                       const uint32_t (&layout2)[pro::kBoardRows][pro::kBoardCols]);

    // Links the conveyor squares, builds the conveyor loops and the bounding box. Returns false
    // when a loop's next links do not lead back to its first square; that loop then holds the
    // squares walked until a square repeated or the links ended.
    bool initConstruct();

    // The three passes of initConstruct, usable one by one.
    void linkConveyers();
    bool buildConveyerLoops();
    void computeBoundingBox();

    // Copies index, link, squares, initial pieces and bounding box, and deep copies the loops.
    void copyFrom(const BoardInfo& other);

    // A new list of new copies of the conveyor loops; the caller owns the list and its loops.
    pro::List<ConveyerLoop*>* getConveyerList() const;
    // Empties `out` (deleting its loops) and fills it with new copies of the conveyor loops.
    void getConveyerList(pro::List<ConveyerLoop*>& out) const;

    // The square a piece moves to (next) or comes from (previous) on the belt of `cell`;
    // MINUS_ONE for a square that is not enabled or whose type is not 1-12.
    static pro::IntVec2 getNextConveyerPos(const CellInfo& cell);
    static pro::IntVec2 getPrevConveyerPos(const CellInfo& cell);
    // The same from a position and a belt type; MINUS_ONE for types outside 1-12. The result
    // may lie off the grid.
    static pro::IntVec2 getNextConveyerPos(const pro::IntVec2& pos, ConveyerType type);
    static pro::IntVec2 getPrevConveyerPos(const pro::IntVec2& pos, ConveyerType type);

    // The square at a position, or null off the grid.
    CellInfo* getCellInfo(const pro::IntVec2& pos);
    const CellInfo* getCellInfo(const pro::IntVec2& pos) const;
    const InitCandyInfo* getInitCandyInfo(const pro::IntVec2& pos) const;

    // True when the position is on the grid and its square is enabled.
    bool isEnabled(const pro::IntVec2& pos) const;

private:
    void clearConveyerLists();
};
