// CandySprite: the base of every piece. It shows the piece, remembers its kind and square,
// answers the board's property queries (each kind overrides the answers it changes), moves along
// a CandyPath, and runs the destroy protocol that turns a hit into damage, a delayed removal,
// target progress and the return to the piece pool. It never decides when a piece is hit: the
// board and the effects do. Kinds that override one `destroy` overload should add
// `using CandySprite::destroy;` so the other stays visible.
#pragma once

#include <bitset>
#include <functional>
#include <string>

#include "board/BoardTypes.h"
#include "candy/CandyPath.h"
#include "engine/core/Node.h"
#include "level/CandyKind.h"
#include "pro/Direction.h"
#include "pro/IntVec2.h"

class Board;
class Cell;

namespace sugar {
class Timeline;
}

class CandySprite : public sugar::Node {
public:
    CandySprite();
    ~CandySprite() override;

    // ---- Virtual queries and operations; the comment gives the base answer. ----

    // Copies the kind, resets square, state, flags, path and counters, rebuilds the image.
    virtual bool initWithKind(const CandyKind& kind, Board* board);
    virtual pro::IntVec2 getCandySize() const;                  // rows x columns: (1, 1)
    virtual bool isExplodable() const;                          // true
    virtual bool isSinglyExplodable() const;                    // false (a tap explodes it)
    virtual bool isMatchable() const;                           // false
    virtual bool isMovable() const;                             // false (swapped and falls)
    virtual bool isExplodableByNeighbor(CandyColor color) const;  // false
    virtual bool isEffectiveToNeighbors() const;                // false (its death hits neighbours)
    virtual bool isConveyable() const;                          // true
    virtual bool isLinearBlockable() const;                     // false
    virtual bool isBottomCoverable() const;                     // false (shields the floor)
    virtual bool isBottomImpossible() const;                    // false (no floor target here)
    // The destroy protocol: covers take the hit first, neighbours and moving pieces are
    // filtered, then destroyByFunction decides and the piece is removed now or after a delay.
    virtual void destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color);
    // The same, but the piece flies into the square `into` (members of a match forming a special).
    virtual void destroy(int uid, ExplosionReason reason, int score, bool onTile, const pro::IntVec2& into);
    // State dying, one pending hit more, and the hit after `delay` seconds.
    virtual void destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool onTile,
                              CandyColor color);
    virtual void onEnterBoard(Board* board);  // board = argument, state idle
    virtual void onExitBoard();               // board = null, state detached
    // The kind's own reaction to a hit: seconds until removal, or < 0 when the piece survives.
    // Base: 0.1 for the middle types 1-33, 0 for floors and covers.
    virtual float destroyByFunction(int uid, ExplosionReason reason, bool hasTarget, bool onTile,
                                    CandyColor color);
    virtual void onAfterDestroy();  // nothing
    virtual void updateImage();     // picture from the kind (see CandySprite.cpp)
    // Called by the board for every middle piece once all initial pieces are placed; nothing.
    // The padlock registers itself with the chain covers of its square here.
    virtual void linkWithChains();

    // ---- The kind and the piece's own state. ----
    const CandyKind& getKind() const { return _kind; }
    CandyType getType() const { return _kind.type; }
    CandyColor getColor() const { return _kind.color; }
    int getExtra() const { return _kind.extra; }
    int getGroup() const { return _kind.group; }
    int getTypeValue() const { return toInt(_kind.type); }

    int getState() const { return _state; }
    // Raises the board's change count when the state changes (see Board::noteChange).
    void setState(int state);
    bool isStanding() const { return _state == STATE_SETTLING || _state == STATE_IDLE; }
    Board* getBoard() const { return _board; }
    int getRow() const { return _row; }
    int getCol() const { return _col; }
    pro::IntVec2 getPos() const { return {_row, _col}; }
    void setRowCol(int row, int col) {
        _row = row;
        _col = col;
    }
    bool isDetached() const { return _isDetached; }
    void setDetached(bool detached) { _isDetached = detached; }
    bool isReserved() const { return _reserved; }
    void setReserved(bool reserved);
    CandyPath& getPath() { return _path; }
    const CandyPath& getPath() const { return _path; }
    int getPendingHits() const { return _pendingHits; }
    bool isDestroyed() const { return _destroyed; }
    int getFunction() const { return _function; }
    void setFunction(int function) { _function = function; }
    int getConvertType() const { return _convertType; }
    void setConvertType(int convertType) { _convertType = convertType; }
    sugar::Node* getImage() const { return _image; }
    sugar::Timeline* getTimeline() const { return _timeline; }
    const std::string& getImageName() const { return _imageName; }
    // Alive for the board's queries: not dying and not marked destroyed.
    bool isAlive() const { return _state != STATE_DYING && !_destroyed; }

    // ---- Board helpers. ----
    Cell* getCell() const;  // the board's cell at (row, column); null without a board or off the grid
    // Plays a named animation of the timeline; `done` runs at its last frame, or on the next frame
    // (key "noanim_callback") when the piece has no such animation.
    void playAnim(const std::string& name, bool loop, const std::function<void()>& done);
    // True for types 1, 6-9, 11-33 when a target with remaining count accepts the kind.
    bool needsTargetAction() const;
    void destroyImmediately(bool silent, bool quiet);
    void processDelayedDestroy();  // consumes one pending hit; the last one returns a dying piece to idle
    // Sends the hit to the topmost cover of the square; false when there is none.
    bool destroyTop(int uid, ExplosionReason reason, int score);
    bool hasTop() const;
    bool getBottomTileFlag() const;  // the square's floor is a TILE
    void destroyBottom(int uid, bool onTile);
    void destroyOthers(int uid, ExplosionReason reason, bool onTile);
    void destroyNeighbors(int uid);
    bool queryExplodableByNeighbor(CandyColor color) const;  // the piece or its topmost cover reacts
    void showBonusCoinEffect();

    // ---- Movement. ----
    // Registers the piece in its layer slot (covers: on the stack, then onAttach), sets the
    // square and the depth, state idle.
    void putOnBoard(int row, int col);
    void putOffBoard();  // clears its slot (covers: onDetach first), state moving
    void reserveMoveTo(int row, int col);  // moves the main-slot registration, no animation
    // Each form moves the main-slot registration to (row, col) and records a step; false when the
    // square is unchanged. The first adds a pause before the move (new pieces from a source), the
    // second carries a caller's value (the tilt of a diagonal slide), the third is a warp:
    // leave through `out` (the entrance's gravity), appear at (row, col) coming from `in`.
    bool addNextMovePos(int row, int col, float delaySeconds);
    bool addNextMovePos(int row, int col, bool, int value);
    bool addNextMovePos(int row, int col, pro::Direction out, pro::Direction in);
    void startMoving();  // plays the path; lands in state idle, then onEndMove 0.05 s later
    // The squares (row x 9 + column) the piece left during one refill of the board, so that
    // gravity never brings it back into one of them; `refill` numbers the board's refills, and
    // squares left in another refill are forgotten.
    bool hasLeftSquare(int square, uint32_t refill) const;
    void noteLeftSquare(int square, uint32_t refill);
    void onEndMove();    // the landing bounce along the square's gravity

    // Removal: clears the slot (only if it still holds this piece), tells the level or flies to
    // the target bar, and returns the piece to the pool. Safe to call more than once.
    void onDestroy(bool silent, bool quiet);

    // The depth of a piece on this board row: minRow + rowCount - row - 1, +10 for a bomb.
    int calcZOrder(int row) const;

    // True while a SpawnManager pool holds the piece: it knows its own pieces without a search.
    bool isPooled() const { return _pooled; }

protected:
    friend class SpawnManager;  // keeps _pooled

    // Every change of the piece that the board's scans read (state, kind, reservation,
    // destruction) raises its board's change count.
    void noteBoardChange() const;
    // Layer slot bookkeeping by type; clearing only touches a slot that still holds this piece.
    void registerInSlot(int row, int col);
    void clearSlot();
    void registerMainSlot(int row, int col);
    void clearMainSlot();
    void flyToTargetBar(int targetIndex);
    void returnToPool();
    // Drops the picture and the timeline; a placeholder picture goes back to the spawn manager
    // when asked (a piece taking a new look, never one being deleted).
    void releaseImage(bool keepPlaceholder = false);
    // The first checks of both destroy forms: a moving, covered, unmoved-by-this-neighbour or
    // indestructible piece absorbs the hit (using up a pending hit); true when the hit stops here.
    bool absorbsHit(int uid, ExplosionReason reason, int score, CandyColor color);
    // The piece is dying: it hits its floor and neighbours and shows its score.
    void startDying(int uid, ExplosionReason reason, int score, bool onTile);

    // What the board's scans read of every piece comes first, together; the picture, the path
    // and the refill record, touched when the piece changes or moves, after it.
    CandyKind _kind;
    int _state = STATE_DETACHED;
    Board* _board = nullptr;
    int _row = -1;
    int _col = -1;
    bool _isDetached = false;  // shown over the board, registered in no square
    bool _reserved = false;    // owned by the board's match search
    bool _destroyed = false;   // the destroy protocol has started; further hits are ignored
    bool _removed = false;     // onDestroy has run: the slot is cleared and the pool has it (or will)
    bool _pooled = false;      // waiting in a SpawnManager pool (set and cleared by the pool alone)
    int _pendingHits = 0;      // delayed hits scheduled and not yet applied
    int _function = FUNCTION_DEFAULT;
    int _convertType = CONVERT_NONE;
    sugar::Node* _image = nullptr;        // child showing the piece (sprite or layout node)
    sugar::Timeline* _timeline = nullptr;  // retained; null for plain sprites
    CandyPath _path;
    uint32_t _leftRefill = 0;                         // 0: none (the board numbers its refills from 1)
    std::bitset<pro::kBoardCellCount> _leftSquares;  // squares left during refill _leftRefill
    std::string _imageName;
    std::function<void()> _noAnimDone;     // follow-up of an animation the picture lacks (playAnim)
};
