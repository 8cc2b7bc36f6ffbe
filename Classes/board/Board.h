// Board: one playing board of a level. A 10 x 9 grid of cells, each with four layers of pieces
// (ground, floor, middle, a stack of covers), built from one BoardInfo of the level file. It
// answers every grid question the engine asks, and its operations (matching, explosions, gravity,
// the turn cycle, hints, boosters) work on this model. It reaches the hosting layer only through
// BoardHost; pieces belong to the SpawnManager pools, the board holds pointers to them.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/BoardTypes.h"
#include "board/MatchScores.h"
#include "board/PieceFacts.h"
#include "data/BoosterType.h"
#include "engine/core/Node.h"
#include "level/BoardInfo.h"
#include "level/CandyKind.h"
#include "pro/Direction.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

class BoardHost;
class ExchangeProbe;
class TutorialInfo;
class CandyList;
class CandySprite;
class Cell;
class Level;

class Board : public BoardInfo {
public:
    using CellPredicate = std::function<bool(Cell*)>;
    using CellCandyPredicate = std::function<bool(Cell*, CandySprite*)>;
    using Callback = std::function<void()>;

    // Copies the description; empty grids, empty cover stacks, counters 0.
    explicit Board(const BoardInfo& info);
    // Deletes the cells and hands every piece of every layer back to the pool.
    ~Board() override;

    // Builds the cells (warps, expand directions, borders, spawn cells), draws them and places
    // the initial pieces. Called once, after the host has set _layer and _nextBoard.
    bool initWithLevel(Level* level);
    // (Re)draws the decoration of one cell; with redrawNeighbours its eight neighbours too.
    void drawCell(Cell* cell, bool redrawNeighbours);
    // The markers that never change: exit marker, warp tiles, conveyor belt (after drawCell).
    void drawFixedDecorations(Cell* cell);

    // ---- Fields. ----
    Level* _level = nullptr;       // not owned
    BoardHost* _layer = nullptr;   // not owned; set by the host before initWithLevel
    Board* _nextBoard = nullptr;   // the following board when link is 1; set by the host
    Cell* _cells[pro::kBoardRows][pro::kBoardCols] = {};  // owned; never null after initWithLevel
    CandySprite* _candies[pro::kBoardRows][pro::kBoardCols] = {};  // middle layer (types 1-32)
    CandySprite* _grounds[pro::kBoardRows][pro::kBoardCols] = {};  // GROUND pieces
    CandySprite* _bottoms[pro::kBoardRows][pro::kBoardCols] = {};  // TILE, JELLY, ICE_COOKIE
    pro::List<CandySprite*> _tops[pro::kBoardRows][pro::kBoardCols];  // covers; last is topmost
    bool _enabled = false;     // the board in play
    int _busyCount = 0;        // above 0: no turn step and no input
    int _delayedCount = 0;     // delayed destructions scheduled and not yet carried out
    pro::List<CandyList*> _pendingLists;  // owned explosion groups queued by a swap, tap or booster
    pro::List<CandySprite*> _hintCandies;
    bool _isHintShown = false;
    // Pieces flying to the target bar (registered by the pieces themselves). They count for their
    // target only on arrival, so while any is in the air the turn stays open and the level end
    // check waits: the host's quiet test reads getFlyingCount().
    pro::List<CandySprite*> _flyingCandies;
    int getFlyingCount() const { return _flyingCandies.count; }

    // ---- Change count. ----
    // Raised by every change of what the board's per-frame scans read: the pieces in a square's
    // middle, floor and ground slots, a piece's state, kind (type, colour, extra), reservation and
    // destruction, a cell's enabling and its lock counters (the cover stacks are not counted: no
    // scan that relies on the count reads them). A scan that found nothing to do finds nothing again as long
    // as the count stands, so a busy board whose pieces are only travelling scans nothing.
    void noteChange() { ++_changeCount; }
    uint64_t getChangeCount() const { return _changeCount; }
    // A cell's enabling or lock counters changed: brings that square's cell flags up to date and
    // raises the count. Whoever writes those fields of a cell calls this instead of noteChange.
    void noteCellChange(const Cell* cell);
    // The flags (board/CellFlags.h) of the square at row-major index `square` (0 to 89), as the
    // scans read them instead of the cell; 0 before the cells are made.
    uint8_t getCellFlags(int square) const { return _cellFlags[square]; }
    // True when every square's flags agree with its cell (checked by builds with assertions).
    bool cellFlagsMatchCells() const;
    // False when no chain of source sides and warp entrances leads from `from` to `target`:
    // then no piece taken from `from` into `target` can be going round. Both must be cells of
    // this board.
    bool mayBeFedThrough(const Cell* from, const Cell* target);
    // A piece tells the board of a change of its state, kind or claim (CandySprite does so for
    // every such change): the facts of the square that holds it are brought up to date and the
    // count raised. A piece outside the middle slots raises the count only.
    void notePieceChange(const CandySprite* candy);
    // The middle piece's facts (board/PieceFacts.h) at row-major index `square` (0 to 89), as
    // the scans read them instead of the piece; kept by every write of a middle slot.
    const PieceFacts& getPieceFacts(int square) const { return _pieceFacts[square]; }
    // True when every square's facts agree with its middle piece (checked by builds with
    // assertions).
    bool pieceFactsMatchPieces() const;

    // ---- Grid access; every position is checked, outside positions are empty. ----
    Cell* getCell(int row, int col) const;
    Cell* getCell(const pro::IntVec2& pos) const;
    CandySprite* getCandy(int row, int col) const;
    CandySprite* getCandy(const pro::IntVec2& pos) const;
    CandySprite* getBottomCandy(int row, int col) const;
    CandySprite* getGroundCandy(int row, int col) const;
    CandySprite* getTopmostCandy(int row, int col) const;
    pro::List<CandySprite*>* getTopCandies(int row, int col);
    const pro::List<CandySprite*>* getTopCandies(int row, int col) const;
    bool isCellEnabled(int row, int col) const;
    // Alive for the board's queries: exists, not dying, not marked destroyed.
    static bool isAliveCandy(const CandySprite* candy);
    // Writes a layer slot (off-grid positions are ignored); clearing with `only` set leaves a
    // slot alone that no longer holds that piece.
    void setCandy(int row, int col, CandySprite* candy);
    void clearCandy(int row, int col, const CandySprite* only);
    void setBottomCandy(int row, int col, CandySprite* candy);
    void clearBottomCandy(int row, int col, const CandySprite* only);
    void setGroundCandy(int row, int col, CandySprite* candy);
    void clearGroundCandy(int row, int col, const CandySprite* only);

    // ---- Grid queries (row-major walks; none of them changes the board). ----
    // The first cell, enabled or not, for which the predicate holds; null when none.
    Cell* getCell(const CellPredicate& predicate) const;
    // Appends every cell that passes (with skipListed, cells already in `out` are not offered).
    int getCells(const CellPredicate& predicate, pro::List<Cell*>& out, bool skipListed) const;
    // Offers (cell, piece) for every enabled cell whose middle piece is alive; appends passing pieces.
    int getAliveCandies(const CellCandyPredicate& predicate, pro::List<CandySprite*>& out,
                        bool skipListed) const;
    int getAliveCellsAndCandies(const CellCandyPredicate& predicate, pro::List<Cell*>* cellsOut,
                                pro::List<CandySprite*>* candiesOut) const;
    // One step in a Direction8; null outside the grid or for any other value. The bool is unused.
    Cell* getNeighborCell(const Cell* cell, pro::Direction8 direction, bool unused = false) const;
    Cell* getNeighborCell(const pro::IntVec2& pos, pro::Direction8 direction, bool unused = false) const;
    // The four direct neighbours (up, left, down, right) not yet in `out` that pass the predicate,
    // called with the neighbour and its middle piece (possibly null).
    int getNeighborCells(const Cell* cell, const CellCandyPredicate& predicate, pro::List<Cell*>& out,
                         bool unused = false) const;
    int getNeighborCells(const pro::List<Cell*>& cells, const CellCandyPredicate& predicate,
                         pro::List<Cell*>& out, bool unused = false) const;
    // The middle pieces of the four direct neighbours of the piece's cell on enabled cells.
    int getNeighborCandies(const CandySprite* candy, const CellCandyPredicate& predicate,
                           pro::List<CandySprite*>& out, bool unused = false) const;
    int getNeighborCandies(const pro::List<CandySprite*>& candies, const CellCandyPredicate& predicate,
                           pro::List<CandySprite*>& out, bool unused = false) const;
    // Writes the neighbouring position (also off the grid); true only for the four directions
    // and a result on the grid.
    bool getNeighborPos(const pro::IntVec2& pos, pro::Direction direction, pro::IntVec2* out) const;
    // Cell centre in the host's board coordinates (fractional rows and columns allowed), and in
    // world coordinates; the cell size of the host (75 x 75 without a host).
    sugar::Vec2 getCellPos(float row, float col) const;
    sugar::Vec2 getCellWorldPos(const pro::IntVec2& pos) const;
    sugar::Size getCellSize() const;

    // ---- Swap legality and match detection. ----
    int canBeBroken(const pro::IntVec2& pos, CandyList* list, bool reserve, int* descriptor);
    bool canBeBroken(int row, int col);
    int canSwapCandies(const pro::IntVec2& pos, pro::Direction direction, CandySprite** partnerOut,
                       bool commit, bool fromUser, int* descriptor);
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    int getExplosionPossibilities(int* scores, int* order);
    // Slots getSwapPossibilities fills: per square (row-major) the swap to the right, the swap
    // down and the single tap.
    static constexpr int kSwapValueCount = pro::kBoardCellCount * 3;
    int getSwapPossibilities(int* values, int* order);
    // getSwapPossibilities ranked only as far as callers read: order holds the full ranking's
    // entries up to and including the first whose value is below 1, the rest in no particular
    // order. Returns how many swaps have a value of 1 or more.
    int getRankedSwaps(int* values, int* order);
    void playSwapAnimation(CandySprite* a, CandySprite* b, const Callback& onDone);
    void playNoSwapAnimation(CandySprite* a, CandySprite* b, const Callback& onDone);

    // ---- Explosions and conversions. ----
    bool explodeCandies();
    void explodeCandyList(CandyList& list);
    bool explodeSpecialCandies(CandyList& list, int score);
    void explodeCandy(CandySprite* candy, int power, ExplosionReason reason, ConvertType convertType,
                      CandySprite* specialTarget, int score, bool onTile);
    CandySprite* convertCandy(const pro::IntVec2& pos, CandyColor color, ConvertType convertType, int score,
                              bool noEffect, bool immediate);

    // ---- Gravity, refill and conveyors. ----
    bool dropCandies();
    CandySprite* getCanFillCandy(int row, int col, bool straightOnly);
    Cell* getPrevDropCell(Cell* cell);
    Cell* getPrevDropCell(int& row, int& col, bool& out);
    CandySprite* queryStraightDrop(int row, int col, bool& blocked);
    Cell* getDiagonalDropCell(int row, int col, bool toggle, bool& out);
    CandySprite* queryDiagonalDrop(int row, int col, pro::Direction gravity, bool toggle);
    CandySprite* queryStraightDrop2x2(int row, int col);
    // True when an empty square waits only for a settling piece (just formed or placed, state 1)
    // that will fall into it once it stands idle: the board is quiet, but not at rest yet, so the
    // turn must not end and no move may be taken.
    bool hasFallsAfterSettling();
    void showGravityMap();
    void showGravityMap(Cell* cell, int depth);

    // ---- Turn cycle and quiescence. ----
    void onFirstTurnStart();
    void onAfterUserAction();
    void onBeforeNewTurn();
    void onNewTurnStart();
    void onBeforeChange();
    bool onUpdate();
    bool onQuiet();
    bool checkQuiet();
    bool hasNoTarget();
    bool explodeRemainingCandies(float delay);
    void findTargets(pro::List<Cell*>& out, bool tilesOnEmpty);
    void showReflect();
    void showReflectCell(Cell* cell);
    void checkTutorial(int& result, CandySprite* a, CandySprite* b);
    bool checkTutorialHint();

    // ---- Hints, reshuffle and initial colour repair. ----
    bool checkAndGetHints();
    void showHints();
    void clearHints(bool clearList);
    void registerSingleSelection(CandySprite* candy, const Callback& onDone);
    void shakeCandies(bool unused, const Callback& onDone);
    void shakeCandiesFormer(const Callback& onDone);
    void shakeCandiesLatter(const Callback& onDone);
    void adjustIntCandyColors();
    void clearCandiesReserved();

    // ---- Boosters and start items. ----
    // An in-game booster on the chosen piece; the board stays busy until its effect has landed
    // and onDone comes 0.1 s after. True.
    bool useBooster(BoosterType type, CandySprite* target, CandySprite* second, const Callback& onDone);
    // Places the chosen start items and the win-streak rewards; false, with onDone at once, when
    // nothing is placed. onDone comes once, after the last item actually applied.
    bool applyStartItems(float delay, const Callback& onDone);
    // The booster worth suggesting when moves run low.
    BoosterType checkBoosterHint();

    // ---- Gravity, turn cycle, hints and reshuffle: state. ----
    // A run of reshuffles that never gave a possible move ends the level by the dead-end flag on
    // the next request instead of shuffling for ever; a move found on the board ends the run.
    static constexpr int kMaxShufflesWithoutMove = 10;
    int _shufflesWithoutMove = 0;
    // Rounds of the initial colour repair; matches left after them explode in the first cascade.
    static constexpr int kMaxColorRepairRounds = 16;

private:
    uint64_t _changeCount = 0;
    uint8_t _cellFlags[pro::kBoardCellCount] = {};  // cell_flags::of of each square's cell
    PieceFacts _pieceFacts[pro::kBoardCellCount];    // PieceFacts::of of each square's middle piece
    void refreshPieceFacts(int row, int col);
    // The change count at which the cascade scan, the exit and lamp scan and the quiet test last
    // ran with nothing to do (and what the quiet test answered); kNeverScanned before that.
    static constexpr uint64_t kNeverScanned = UINT64_MAX;
    uint64_t _cascadeIdleAt = kNeverScanned;
    uint64_t _exitsIdleAt = kNeverScanned;
    uint64_t _quietAt = kNeverScanned;
    bool _quietAnswer = false;

    // The cascade scan's match scores, asked again only where the squares changed.
    MatchScores _matchScores;
    // The search over every swap: what it reads of each square when it last ran, and what it
    // found, so that the hint and the bots asking again on an unchanged board get the answer
    // without the search. rankSwaps brings them up to date; searchSwaps is the search itself.
    std::vector<uint64_t> _rankedSwapInputs;
    std::vector<int> _rankedSwapValues;
    std::vector<int> _rankedSwapOrder;
    int _rankedSwapCount = 0;
    int _rankedSwapRows = -1;
    int _rankedSwapCols = -1;
    uint64_t _rankedSwapAt = kNeverScanned;  // the change count when the inputs were last read
    // The hint's answer (whether a move exists, its swap slot and match descriptor) at the
    // change count _hintAt (see checkAndGetHints).
    uint64_t _hintAt = kNeverScanned;
    bool _hintFound = false;
    int _hintBest = -1;
    int _hintDesc[8] = {};
    void rankSwaps();
    void searchSwaps(int* values);
    // The detector over the facts of every square while searchSwaps runs (see canSwapCandies),
    // null otherwise.
    ExchangeProbe* _swapSearch = nullptr;
    // The exchange itself without raising the change count; false when it did nothing.
    bool exchangeSlots(CandySprite* a, CandySprite* b);

    // The booster's shock wave: movable pieces around the target are pushed away and back.
    void pushNeighboursAway(const pro::IntVec2& center);
    // Gravity: a piece that would only go round (back into a square it left in this refill, or
    // into a square that feeds its own) is not taken; noteDeparture records the square a piece
    // leaves.
    bool isTakenRound(const CandySprite* candy, Cell* from, const Cell* target);
    void noteDeparture(CandySprite* candy);
    // Per square, the squares it may be fed from: following from it every source side and every
    // warp entrance it has, shown or not. The walk of isTakenRound follows some of these steps,
    // so a target outside the set is never reached and the walk is spared. Made when first
    // asked after the cells were made or one of them changed (a grown cell takes a gravity).
    std::bitset<pro::kBoardCellCount> _feedReach[pro::kBoardCellCount];
    bool _feedReachKnown = false;
    void makeFeedReach();
    // The refill in progress. A refill fills the holes one blow (or one shift of the conveyor
    // belts) made; it spans dropCandies calls, as a piece falls on only once it has landed, and
    // the next blow or shift starts the next one (beginRefill).
    uint32_t _refill = 1;
    void beginRefill();
    // The squares a refill move went to whose piece may still wait to start it: every piece with
    // moves to play stands on one of them (notePathTo marks a square whenever a piece is given a
    // move there), so dropCandies looks only at these pieces when it starts the moves.
    bool _pathSquares[pro::kBoardCellCount] = {};
    void notePathTo(int row, int col);
    // What dropCandies' first walk found (a piece dying, an empty playing square) at the change
    // count _dropScanAt; the walk reads only what raises the count.
    uint64_t _dropScanAt = kNeverScanned;
    bool _dropScanDying = false;
    bool _dropScanHole = false;
    // Which diagonal a sliding piece is taken from first. Every dropCandies call that gets past
    // the dying pieces flips it for all squares of the refill's box at once, so one value serves
    // them all; squares outside the box keep false.
    bool _diagonalToggle = false;
    bool diagonalToggleAt(int row, int col) const;

    // Conveyor belts: every belt shifts its pieces by one square at once.
    void moveConveyers();
    void carryOnConveyer(CandySprite* candy, const pro::IntVec2& from, const pro::IntVec2& to);
    // One plain candy beside the lava turns into lava at a new turn.
    void spreadLava();
    // The forced-move tutorial step of the current turn, or null.
    const TutorialInfo* getGuidedTutorialStep() const;

    // The squares whose cell is an exit, row-major (fixed with the cells).
    int _exitSquares[pro::kBoardCellCount] = {};
    int _exitSquareCount = 0;

    void createCells();
    void linkWarpsAndBorders();
    void placeInitialCandies();
    void placeMiddleCandy(int row, int col);
    void placeBigCandy(int row, int col, const CandyKind& kind);
    void placeLayers(int row, int col);
    void releaseAllCandies();
};
