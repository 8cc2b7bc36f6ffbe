// The board's side of the turn cycle: the hooks the layer calls at the first turn, around every new
// turn and on busy frames (collection at exits, lamp sets, lava spreading, the blockers' turn
// steps), the quiet test, the shine on idle boards, and the forced moves of guided tutorials.
#include <algorithm>
#include <cassert>

#include "board/Board.h"

#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/BigCandySprite.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/CrownCandySprite.h"
#include "candy/kinds/CrystalCandySprite.h"
#include "candy/kinds/DropCandySprite.h"
#include "candy/kinds/FireplaceCandySprite.h"
#include "candy/kinds/LavaCandySprite.h"
#include "candy/kinds/TimebombCandySprite.h"
#include "candy/kinds/VaultCandySprite.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

using pro::IntVec2;

namespace {

constexpr int kLampSetScore = 600;    // points for each lamp of a completed set
constexpr int kMaxReflectCandies = 5;

// Every alive middle piece of a type, row-major. A big piece appears once per covered cell.
// The alive middle pieces of a type on enabled cells, row by row, as getAliveCandies lists them;
// written out because the turn asks every frame (the lamps), and most boards have none.
void collectAlive(const Board& board, CandyType type, pro::List<CandySprite*>& out) {
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            CandySprite* candy = board._candies[row][col];
            if (!candy || candy->getType() != type) continue;
            const Cell* cell = board._cells[row][col];
            if (cell && cell->enabled && Board::isAliveCandy(candy)) out.add(candy);
        }
    }
}

// Calls the function on every alive middle piece of a type, collected before the first call.
template <class Function>
void forEachAlive(const Board& board, CandyType type, Function function) {
    pro::List<CandySprite*> pieces;
    collectAlive(board, type, pieces);
    for (CandySprite* candy : pieces) function(candy);
}

// The per-turn steps belong to the kinds: calls `step` on every alive piece of the type that is
// of the kind's class.
template <class Kind, class Step>
void forEachOfKind(const Board& board, CandyType type, Step step) {
    forEachAlive(board, type, [&step](CandySprite* candy) {
        if (auto* kind = dynamic_cast<Kind*>(candy)) step(*kind);
    });
}

bool isOnPosition(const CandySprite* candy, const IntVec2& pos) {
    return candy && candy->getRow() == pos.x && candy->getCol() == pos.y;
}

bool isOnAnyPosition(const CandySprite* candy, const pro::List<IntVec2>& positions) {
    for (const IntVec2& pos : positions) {
        if (isOnPosition(candy, pos)) return true;
    }
    return false;
}

}  // namespace

void Board::onFirstTurnStart() {
    forEachOfKind<VaultCandySprite>(*this, CandyType::VAULT, [](VaultCandySprite& vault) {
        if (vault.isMaster()) vault.openDoor();
    });
}

void Board::onAfterUserAction() {}

void Board::onBeforeNewTurn() {
    forEachOfKind<TimebombCandySprite>(*this, CandyType::TIMEBOMB,
                                       [](TimebombCandySprite& bomb) { bomb.updateTime(); });
    beginRefill();
    moveConveyers();
}

void Board::onNewTurnStart() {
    const bool gravityMapShown = _layer && _layer->gravityMapShown;
    if (!gravityMapShown) {
        forEachOfKind<CrownCandySprite>(*this, CandyType::CROWN, [](CrownCandySprite& crown) { crown.updateState(); });
        forEachOfKind<CrystalCandySprite>(*this, CandyType::CRYSTAL,
                                          [](CrystalCandySprite& crystal) { crystal.updateState(); });
    }
    if (LavaCandySprite::_explodedCount < 1 && !gravityMapShown) spreadLava();
    LavaCandySprite::_explodedCount = 0;

    forEachOfKind<FireplaceCandySprite>(*this, CandyType::FIREPLACE,
                                        [](FireplaceCandySprite& fireplace) { fireplace.updateShow(); });
    forEachOfKind<DropCandySprite>(*this, CandyType::DROP, [](DropCandySprite& drop) { drop.updateShow(); });
}

// In a turn in which no lava broke, one candy beside the lava becomes lava; a plain candy is taken
// before a special one, so the player does not lose a special piece while a plain one was there.
void Board::spreadLava() {
    pro::List<CandySprite*> lavas;
    collectAlive(*this, CandyType::LAVA, lavas);
    if (lavas.isEmpty()) return;
    pro::List<CandySprite*> candidates;
    getNeighborCandies(
        lavas,
        [](Cell* cell, CandySprite* candy) {
            if (!cell || !candy || !candy->isAlive()) return false;
            if (cell->_explodeLock >= 1 || cell->_moveLock >= 1 || cell->_swapLock >= 1) return false;
            if (!candy->isExplodable()) return false;
            const CandyType type = candy->getType();
            return type == CandyType::COLOR || isSpecialCandyType(type);
        },
        candidates, true);
    if (candidates.isEmpty()) return;

    CandySprite* pick = candidates[pro::Math::random(candidates.count)];
    if (pick->getType() != CandyType::COLOR) {
        for (CandySprite* candidate : candidates) {
            if (candidate->getType() == CandyType::COLOR) {
                pick = candidate;
                break;
            }
        }
    }
    convertCandy(pick->getPos(), CandyColor::NONE, CONVERT_LAVA, 0, false, false);
    if (_level) _level->addTarget(CandyType::LAVA, CandyColor::NONE, 1);
}

// The guided step of the current turn, when it asks for a move on given squares.
const TutorialInfo* Board::getGuidedTutorialStep() const {
    if (!_level || !_layer) return nullptr;
    const TutorialInfo* step = _level->getTutorialInfo(_layer->turnCount);
    if (!step || step->kind != TutorialInfo::KIND_GUIDED || step->squares.isEmpty()) return nullptr;
    return step;
}

void Board::onBeforeChange() { LavaCandySprite::_explodedCount = 0; }

bool Board::onUpdate() {
    // The walks read only what raises the change count: an unchanged board on which they found
    // nothing to do has nothing again (builds with assertions check that on every frame).
    const bool unchanged = _exitsIdleAt == _changeCount;
#ifdef NDEBUG
    if (unchanged) return false;
#endif
    bool collected = false;
    // Collectables standing on an exit leave the board; a big cup counts once, by its master.
    // This runs on every busy frame, so the lists are plain arrays of at most one piece per
    // square rather than lists that allocate.
    CandySprite* taken[pro::kBoardCellCount];
    int takenCount = 0;
    const auto wasTaken = [&](const CandySprite* candy) {
        return std::find(taken, taken + takenCount, candy) != taken + takenCount;
    };
    // The exit squares are fixed with the cells (see createCells), in row-major order.
    for (int i = 0; i < _exitSquareCount; ++i) {
        const int row = _exitSquares[i] / pro::kBoardCols;
        const int col = _exitSquares[i] % pro::kBoardCols;
        const Cell* cell = _cells[row][col];
        if (!cell || !cell->enabled || !cell->exit || cell->_moveLock > 0) continue;
        CandySprite* candy = _candies[row][col];
        if (!candy) continue;
        if (candy->getType() == CandyType::BIGCUP) {
            auto* big = dynamic_cast<BigCandySprite*>(candy);
            candy = big ? big->getMaster() : nullptr;
        } else if (candy->getType() != CandyType::DROP) {
            continue;
        }
        if (!candy || !candy->isStanding() || candy->isDestroyed() || wasTaken(candy)) continue;
        taken[takenCount++] = candy;
        pro::playEffect(pro::SOUND_MISSION_DROP);
        if (candy->getType() == CandyType::BIGCUP) {
            candy->destroy(CandyList::generateUid(), REASON_EXIT, 0, false, CandyColor::NONE);
        } else {
            candy->destroyImmediately(false, false);
        }
        collected = true;
    }

    // A set of lamps goes when the last of them lights up.
    CandySprite* lamps[pro::kBoardCellCount];
    int lampCount = 0;
    bool allLit = true;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            // The type from the square's facts: most squares hold no lamp, and need no look at the piece.
            const PieceFacts& piece = _pieceFacts[row * pro::kBoardCols + col];
            if (!piece.there() || piece.type != toInt(CandyType::LAMP)) continue;
            CandySprite* candy = _candies[row][col];
            const Cell* cell = _cells[row][col];
            if (!cell || !cell->enabled || !isAliveCandy(candy)) continue;
            lamps[lampCount++] = candy;
            if (candy->getExtra() == 0) allLit = false;
        }
    }
    const bool lampsGo = lampCount > 0 && allLit;
    assert((!unchanged || (!collected && !lampsGo)) && "a change the exit scan reads did not raise the change count");
    if (lampsGo) {
        const int uid = CandyList::getLastUid();
        for (int i = 0; i < lampCount; ++i) lamps[i]->destroy(uid, REASON_EXIT, kLampSetScore, false, CandyColor::NONE);
    }
    if (!collected && !lampsGo) _exitsIdleAt = _changeCount;
    return collected;
}

bool Board::onQuiet() { return false; }

bool Board::checkQuiet() {
    // The answer stands as long as the change count does (slots and states raise it).
#ifdef NDEBUG
    if (_quietAt == _changeCount) return _quietAnswer;
#endif
    const bool quiet = [this] {
        for (const PieceFacts& piece : _pieceFacts) {
            if (piece.there() && !piece.standing()) return false;
        }
        return true;
    }();
    assert(pieceFactsMatchPieces() && "a piece changed without telling its board");
    assert((_quietAt != _changeCount || quiet == _quietAnswer) && "a slot or state change did not raise the change count");
    _quietAt = _changeCount;
    _quietAnswer = quiet;
    return quiet;
}

bool Board::explodeRemainingCandies(float) { return false; }

void Board::showReflect() {
    // An idle effect of a still board: the squares are gathered on the stack, so that the
    // frames of a board waiting for the player allocate nothing.
    Cell* cells[pro::kBoardCellCount];
    int count = 0;
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            Cell* cell = _cells[row][col];
            const CandySprite* candy = cell && cell->enabled ? cell->getCandy() : nullptr;
            if (candy && candy->getType() == CandyType::COLOR) cells[count++] = cell;
        }
    }
    for (int i = 0; i + 1 < count; ++i) {
        const int a = pro::Math::random(count);
        const int b = pro::Math::random(count);
        Cell* swap = cells[a];
        cells[a] = cells[b];
        cells[b] = swap;
    }
    for (int i = 0; i < count && i < kMaxReflectCandies; ++i) showReflectCell(cells[i]);
}

void Board::showReflectCell(Cell* cell) {
    if (CandySprite* candy = cell ? cell->getCandy() : nullptr) candy->playAnim("reflect", false, nullptr);
}

void Board::checkTutorial(int& result, CandySprite* a, CandySprite* b) {
    const TutorialInfo* step = getGuidedTutorialStep();
    if (!step || _pendingLists.isEmpty()) return;
    const pro::List<IntVec2>& squares = step->squares;

    bool follows = false;
    if (squares.count == 2) {
        follows = b && ((isOnPosition(a, squares[0]) && isOnPosition(b, squares[1])) ||
                        (isOnPosition(a, squares[1]) && isOnPosition(b, squares[0])));
    } else if (squares.count == 1) {
        follows = !b && isOnPosition(a, squares[0]);
    } else {
        // A longer step names a match: some queued group must lie on those squares.
        for (const CandyList* group : _pendingLists) {
            if (!group || group->candies.count < squares.count - 1) continue;
            bool inside = true;
            for (const CandySprite* candy : group->candies) {
                if (!isOnAnyPosition(candy, squares)) {
                    inside = false;
                    break;
                }
            }
            if (inside) {
                follows = true;
                break;
            }
        }
    }
    if (follows && result >= 1) return;
    for (CandyList* group : _pendingLists) delete group;
    _pendingLists.clear();
    if (!follows) result = 0;
}

bool Board::checkTutorialHint() {
    const TutorialInfo* step = getGuidedTutorialStep();
    if (!step) return false;
    const pro::List<IntVec2>& squares = step->squares;
    if (squares.count > 2) {
        // Highlight the colour most of the squares share (the lowest colour value on a tie).
        int colorCounts[kCandyColorCount + 1] = {};
        for (const IntVec2& pos : squares) {
            const CandySprite* candy = getCandy(pos);
            const int color = candy ? toInt(candy->getColor()) : -1;
            if (color >= 0 && color <= kCandyColorCount) ++colorCounts[color];
        }
        int best = 0;
        for (int color = 1; color <= kCandyColorCount; ++color) {
            if (colorCounts[color] > colorCounts[best]) best = color;
        }
        for (const IntVec2& pos : squares) {
            CandySprite* candy = getCandy(pos);
            if (candy && toInt(candy->getColor()) == best && !_hintCandies.contains(candy)) _hintCandies.add(candy);
        }
    } else {
        for (const IntVec2& pos : squares) {
            CandySprite* candy = getCandy(pos);
            if (candy && !_hintCandies.contains(candy)) _hintCandies.add(candy);
        }
    }
    return !_hintCandies.isEmpty();
}
