// Swap legality of Board: whether two neighbouring pieces may change places, what the exchange
// produces (a combination of two special pieces, a self-exploding piece, matches on either side)
// and, when the swap is committed, the explosion groups it queues. The test exchanges the pieces
// on the grid and back, so a test without commit leaves the board exactly as it was. Also the
// search over every possible swap that the hint and the reshuffle rely on.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/CellFlags.h"
#include "board/ExchangeProbe.h"
#include "board/MatchFacts.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

using pro::IntVec2;

namespace {

constexpr int kCombinationValue = 10;  // a combination beats every match of fewer than ten pieces
constexpr float kSwapSeconds = 0.15f;
constexpr float kNoSwapReach = 0.3f;    // a refused swap goes this part of the way and back
constexpr float kNoSwapSquash = 0.82f;  // the partner flattens along the move, keeping its area

// A cell lets its piece take part in a swap when it is open (enabled, no cover holds it); the
// piece must also move and not be a big piece, unless `anyPiece` asks only for the cell.
CandySprite* swappableCandy(const Board& board, const IntVec2& pos, bool anyPiece) {
    const Cell* cell = board.getCell(pos);
    if (!cell || !cell->enabled || cell->_moveLock >= 1 || cell->_swapLock >= 1) return nullptr;
    CandySprite* candy = board.getCandy(pos);
    if (!candy) return nullptr;
    if (!anyPiece && (!candy->isMovable() || isBigCandyType(candy->getType()))) return nullptr;
    return candy;
}

// Two special pieces, or a rainbow with a coloured piece, merge into one stronger effect.
bool isCombination(const CandySprite* a, const CandySprite* b) {
    if (!a->isMatchable() || !b->isMatchable()) return false;
    const int ta = a->getTypeValue();
    const int tb = b->getTypeValue();
    const int rainbow = toInt(CandyType::RAINBOW);
    if (ta == rainbow && tb >= 1 && tb <= rainbow) return true;
    if (tb == rainbow && isColoredCandyType(a->getType())) return true;
    return ta >= 2 && ta <= 5 && tb >= 2 && tb <= 5;
}

void setDescriptor(int* descriptor, const IntVec2& pos, int up, int left, int down, int right, int kind) {
    if (!descriptor) return;
    descriptor[0] = pos.x;
    descriptor[1] = pos.y;
    descriptor[2] = up;
    descriptor[3] = left;
    descriptor[4] = down;
    descriptor[5] = right;
    descriptor[6] = kind;
    descriptor[7] = 0;
}

}  // namespace

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    if (exchangeSlots(a, b)) noteChange();
}

bool Board::exchangeSlots(CandySprite* a, CandySprite* b) {
    if (!a || !b || a == b) return false;
    const IntVec2 posA = a->getPos();
    const IntVec2 posB = b->getPos();
    if (!posA.isOnGrid() || !posB.isOnGrid()) return false;
    a->setRowCol(posB.x, posB.y);
    b->setRowCol(posA.x, posA.y);
    _candies[posA.x][posA.y] = b;
    _candies[posB.x][posB.y] = a;
    refreshPieceFacts(posA.x, posA.y);
    refreshPieceFacts(posB.x, posB.y);
    return true;
}

int Board::canSwapCandies(const IntVec2& pos, pro::Direction direction, CandySprite** partnerOut, bool commit,
                          bool fromUser, int* descriptor) {
    if (partnerOut) *partnerOut = nullptr;
    CandySprite* a = swappableCandy(*this, pos, true);
    if (!a) return -1;

    // No direction: can the piece explode by itself (a double tap)?
    if (direction == pro::DIR_NONE) {
        if (!a->isSinglyExplodable()) return -1;
        if (commit) {
            auto* group = new CandyList();
            group->keepFirst = fromUser;
            group->candies.add(a);
            group->calcBottomTileFlag();
            _pendingLists.add(group);
        }
        setDescriptor(descriptor, pos, 0, 0, 0, 0, 3);
        return 1;
    }

    if (!a->isMovable() || isBigCandyType(a->getType()) || !pro::isDirection4(direction)) return -1;
    IntVec2 other;
    if (!getNeighborPos(pos, direction, &other)) return -1;
    CandySprite* b = swappableCandy(*this, other, false);
    if (!b) return -1;
    if (partnerOut) *partnerOut = b;

    // The rainbow of a combination and a self-exploding piece are not matched below; their
    // side counts 10 or 1 instead.
    CandySprite* rainbow = nullptr;
    CandySprite* selfExploding = nullptr;

    if (isCombination(a, b)) {
        if (commit) {
            auto* group = new CandyList();
            group->keepFirst = fromUser;
            group->direction = direction;
            group->candies.add(a);
            group->candies.add(b);
            group->calcBottomTileFlag(a, b);
            _pendingLists.add(group);
        }
        setDescriptor(descriptor, pos, direction == pro::DIR_UP, direction == pro::DIR_LEFT,
                      direction == pro::DIR_DOWN, direction == pro::DIR_RIGHT, 2);
        const bool aRainbow = a->getType() == CandyType::RAINBOW;
        const bool bRainbow = b->getType() == CandyType::RAINBOW;
        if (aRainbow == bRainbow) return kCombinationValue;
        // A rainbow with a coloured piece: with commit the coloured piece's own match is still
        // looked at, so that the special piece it would make is not lost (see below).
        if (!commit) return kCombinationValue;
        rainbow = aRainbow ? a : b;
    }

    if ((fromUser && (a->isSinglyExplodable() || b->isSinglyExplodable())) ||
        (!fromUser && a->isSinglyExplodable())) {
        selfExploding = a->isSinglyExplodable() ? a : b;
        if (commit) {
            auto* group = new CandyList();
            group->keepFirst = fromUser;
            group->candies.add(selfExploding);
            group->calcBottomTileFlag(a, b);
            _pendingLists.add(group);
        }
        setDescriptor(descriptor, selfExploding->getPos(), 0, 0, 0, 0, 3);
        if (!fromUser) return 1;
    }

    if ((!a->isMatchable() && !b->isMatchable()) ||
        (!isColoredCandyType(a->getType()) && !isColoredCandyType(b->getType()))) {
        return selfExploding ? 1 : 0;
    }

    // Matches after the exchange: B in A's old cell (at pos), A in B's old cell.
    const bool checkFirst = b != rainbow && b != selfExploding;
    const bool checkSecond = a != rainbow && a != selfExploding;
    int descriptorFirst[8];
    int descriptorSecond[8];
    int r1 = 0;
    int r2 = 0;
    CandyList* queuedMatch = nullptr;
    // The search over every swap answers from the facts it read once, without moving a piece.
    const bool onFacts = _swapSearch && !commit && !descriptor;
    // A question only (the hint's descriptor) exchanges the pieces and puts them back before
    // anything else looks at the board, and the detector in between only reads: the board is
    // as it was, so the change count stands and the scans it spares stay spared on idle frames.
    auto exchange = [&] {
        if (onFacts) return;
        if (commit) {
            swapCandiesInternal(a, b);
        } else {
            exchangeSlots(a, b);
        }
    };
    exchange();
    auto detect = [&](const IntVec2& at, int* matchDescriptor) {
        if (onFacts) {
            return _swapSearch->matchSizeAfterExchange(at.x, at.y, pos.x * pro::kBoardCols + pos.y,
                                                       other.x * pro::kBoardCols + other.y);
        }
        if (!commit) return canBeBroken(at, nullptr, false, matchDescriptor);
        auto* group = new CandyList();
        const int result = canBeBroken(at, group, false, matchDescriptor);
        if (group->candies.isEmpty()) {
            delete group;
            return result;
        }
        group->keepFirst = fromUser;
        group->calcBottomTileFlag();  // on the squares where the pieces will explode
        _pendingLists.add(group);
        queuedMatch = group;
        return result;
    };
    if (checkFirst) r1 = detect(pos, descriptor ? descriptorFirst : nullptr);
    if (checkSecond) r2 = detect(other, descriptor ? descriptorSecond : nullptr);
    exchange();

    if (descriptor && !rainbow) {
        const int* chosen = r1 < r2 ? descriptorSecond : descriptorFirst;
        const bool chosenChecked = r1 < r2 ? checkSecond : checkFirst;
        if (chosenChecked) {
            for (int i = 0; i < 8; ++i) descriptor[i] = chosen[i];
            descriptor[6] = r1 < r2 ? 1 : 0;
        }
    }

    // The coloured partner of a rainbow does not explode as a group of its own: the rainbow's
    // sweep takes its colour. Its match's special piece is kept as the piece's pending
    // conversion, made on its square when the sweep removes it.
    if (commit && rainbow && queuedMatch && _pendingLists.getLast() == queuedMatch) {
        _pendingLists.removeAt(_pendingLists.count - 1);
        if (CandySprite* first = queuedMatch->candies.get(0)) first->setConvertType(queuedMatch->convertType);
        delete queuedMatch;
    }

    const int first = checkFirst ? r1 : (b == rainbow ? kCombinationValue : 1);
    const int second = checkSecond ? r2 : (a == rainbow ? kCombinationValue : 1);
    return first > second ? first : second;
}

namespace {

// What the search over every swap reads of one square: the cell's locks and whether it plays,
// and the piece's kind, colour, state and the answers of its queries. Two boards that agree on
// every square get the same swap values.
uint64_t swapInputsOf(uint8_t cellFlags, const PieceFacts& piece) {
    // The cell's part is its flags: there, playing, and its move, swap and explode locks.
    uint64_t in = cellFlags;
    if (piece.there()) {
        const auto bit = [&piece](uint32_t fact) { return static_cast<uint64_t>((piece.bits & fact) != 0); };
        in |= 1u << 8 | static_cast<uint64_t>(piece.standing()) << 9 | bit(PieceFacts::kReserved) << 10 |
              bit(PieceFacts::kMatchable) << 11 | bit(PieceFacts::kMovable) << 12 |
              bit(PieceFacts::kSinglyExplodable) << 13 |
              (static_cast<uint64_t>(static_cast<uint32_t>(piece.type)) & 0xffffu) << 16 |
              (static_cast<uint64_t>(static_cast<uint32_t>(piece.color)) & 0xffffu) << 32;
    }
    return in;
}

}  // namespace

void Board::rankSwaps() {
    // Every input below raises the change count when it changes (slots, states, kinds, locks,
    // enabling): while the count stands the remembered search stands too, without reading the
    // squares again. The sanitizer builds read them anyway and check that claim.
#ifdef NDEBUG
    if (_rankedSwapAt == _changeCount) return;
#endif
    uint64_t inputs[pro::kBoardCellCount];
    for (int p = 0; p < pro::kBoardCellCount; ++p) {
        inputs[p] = swapInputsOf(_cellFlags[p], _pieceFacts[p]);
    }
    assert(cellFlagsMatchCells() && "a cell's enabling or locks changed without noteCellChange");
    assert(pieceFactsMatchPieces() && "a piece changed without telling its board");
    const bool same = rowCount == _rankedSwapRows && colCount == _rankedSwapCols &&
                      std::equal(_rankedSwapInputs.begin(), _rankedSwapInputs.end(), inputs,
                                 inputs + pro::kBoardCellCount);
    assert((_rankedSwapAt != _changeCount || same) && "a swap input changed without raising the change count");
    _rankedSwapAt = _changeCount;
    if (same) return;
    int values[kSwapValueCount];
    int order[kSwapValueCount];
    searchSwaps(values);
    int sorted[kSwapValueCount];
    for (int i = 0; i < kSwapValueCount; ++i) sorted[i] = values[i];
    _rankedSwapCount = pro::Math::sortLargestPrefix(sorted, kSwapValueCount, order, 1);
    _rankedSwapInputs.assign(inputs, inputs + pro::kBoardCellCount);
    _rankedSwapValues.assign(values, values + kSwapValueCount);
    _rankedSwapOrder.assign(order, order + kSwapValueCount);
    _rankedSwapRows = rowCount;
    _rankedSwapCols = colCount;
}

int Board::getRankedSwaps(int* values, int* order) {
    if (!values || !order) return 0;
    rankSwaps();
    std::copy(_rankedSwapValues.begin(), _rankedSwapValues.end(), values);
    std::copy(_rankedSwapOrder.begin(), _rankedSwapOrder.end(), order);
    return _rankedSwapCount;
}

int Board::getSwapPossibilities(int* values, int* order) {
    if (!values) return 0;
    // The values are those of the last search while the board is unchanged (see rankSwaps).
    rankSwaps();
    std::copy(_rankedSwapValues.begin(), _rankedSwapValues.end(), values);
    if (order) {
        // The exchange sort decides among equal values, starting from the scan order (right swap
        // before down swap); the values themselves stay by position.
        int sorted[kSwapValueCount];
        for (int i = 0; i < kSwapValueCount; ++i) sorted[i] = values[i];
        pro::Math::sort(sorted, kSwapValueCount, order, false);
    }
    return kSwapValueCount;
}

namespace {

// A square lets its piece take part in a swap (swappableCandy from the square's facts).
bool opensForSwap(uint8_t cellFlags, const PieceFacts& piece) {
    constexpr uint8_t kOpen = cell_flags::kThere | cell_flags::kEnabled;
    constexpr uint8_t kAsked = kOpen | cell_flags::kMoveLocked | cell_flags::kSwapLocked;
    return (cellFlags & kAsked) == kOpen && piece.there();
}

bool movesInSwap(const PieceFacts& piece) {
    return (piece.bits & PieceFacts::kMovable) && !isBigCandyType(static_cast<CandyType>(piece.type));
}

// isCombination from the pieces' facts.
bool isCombinationOf(const PieceFacts& a, const PieceFacts& b) {
    if (!(a.bits & PieceFacts::kMatchable) || !(b.bits & PieceFacts::kMatchable)) return false;
    const int rainbow = toInt(CandyType::RAINBOW);
    if (a.type == rainbow && b.type >= 1 && b.type <= rainbow) return true;
    if (b.type == rainbow && isColoredCandyType(static_cast<CandyType>(a.type))) return true;
    return a.type >= 2 && a.type <= 5 && b.type >= 2 && b.type <= 5;
}

// What canSwapCandies(pos, direction, nullptr, false, false, nullptr) answers for a swap to the
// right or down, step for step, from the squares' facts alone: the search asks it 180 times, and
// so reads no cell and no piece and calls none of their virtual queries.
int swapValueOnFacts(const uint8_t* cellFlags, const PieceFacts* pieces, ExchangeProbe& probe, const IntVec2& pos,
                     pro::Direction direction) {
    const int p = pos.x * pro::kBoardCols + pos.y;
    const PieceFacts& a = pieces[p];
    if (!opensForSwap(cellFlags[p], a) || !movesInSwap(a)) return -1;
    const IntVec2 other = pos + pro::getDirectionOffset(direction);
    if (!other.isOnGrid()) return -1;
    const int q = other.x * pro::kBoardCols + other.y;
    const PieceFacts& b = pieces[q];
    if (!opensForSwap(cellFlags[q], b) || !movesInSwap(b)) return -1;
    if (isCombinationOf(a, b)) return kCombinationValue;
    if (a.bits & PieceFacts::kSinglyExplodable) return 1;
    const bool anyMatchable = (a.bits | b.bits) & PieceFacts::kMatchable;
    const bool anyColored =
        isColoredCandyType(static_cast<CandyType>(a.type)) || isColoredCandyType(static_cast<CandyType>(b.type));
    if (!anyMatchable || !anyColored) return 0;
    const int first = probe.matchSizeAfterExchange(pos.x, pos.y, p, q);
    const int second = probe.matchSizeAfterExchange(other.x, other.y, p, q);
    return first > second ? first : second;
}

}  // namespace

void Board::searchSwaps(int* values) {
    // Every swap asks the match detector on both of its squares: the facts it reads are taken
    // once for the whole search (a test swap changes nothing for good).
    uint64_t facts[pro::kBoardCellCount];
    for (int p = 0; p < pro::kBoardCellCount; ++p) {
        facts[p] = match_facts::squareFactsWithClaim(_cellFlags[p], _pieceFacts[p]);
    }
    assert(cellFlagsMatchCells() && "a cell's enabling or locks changed without noteCellChange");
    ExchangeProbe probe(facts, rowCount, colCount);
    _swapSearch = &probe;
    assert(pieceFactsMatchPieces() && "a piece changed without telling its board");
    for (int p = 0; p < pro::kBoardCellCount; ++p) {
        const IntVec2 pos(p / pro::kBoardCols, p % pro::kBoardCols);
        values[3 * p] = swapValueOnFacts(_cellFlags, _pieceFacts, probe, pos, pro::DIR_RIGHT);
        values[3 * p + 1] = swapValueOnFacts(_cellFlags, _pieceFacts, probe, pos, pro::DIR_DOWN);
        const PieceFacts& piece = _pieceFacts[p];
        const bool tap = opensForSwap(_cellFlags[p], piece) && (piece.bits & PieceFacts::kSinglyExplodable);
        values[3 * p + 2] = tap ? 1 : -1;
        // Builds with assertions ask the board's own answers too.
        assert(values[3 * p] == canSwapCandies(pos, pro::DIR_RIGHT, nullptr, false, false, nullptr));
        assert(values[3 * p + 1] == canSwapCandies(pos, pro::DIR_DOWN, nullptr, false, false, nullptr));
        [[maybe_unused]] const CandySprite* tapped = swappableCandy(*this, pos, true);
        assert(tap == (tapped && tapped->isSinglyExplodable()));
    }
    _swapSearch = nullptr;
}

namespace {

// The screen offset from a's cell to b's cell: rows grow downwards, screen y upwards.
sugar::Vec2 swapOffset(const Board& board, const CandySprite* a, const CandySprite* b) {
    const sugar::Size cell = board.getCellSize();
    return sugar::Vec2(cell.width * static_cast<float>(b->getCol() - a->getCol()),
                       -cell.height * static_cast<float>(b->getRow() - a->getRow()));
}

// Two special pieces swapped together stay where the merged effect expects them: a rainbow
// keeps its square against any other special piece, and a plane keeps its square against a
// line piece or a bomb (the plane carries their effect).
bool keepsSquaresInCombination(const CandySprite* a, const CandySprite* b) {
    const CandyType ta = a->getType();
    const CandyType tb = b->getType();
    if (tb == CandyType::RAINBOW && ta != CandyType::RAINBOW) return true;
    const bool aLineOrBomb = ta == CandyType::HORIZONTAL || ta == CandyType::VERTICAL || ta == CandyType::BOMB;
    return aLineOrBomb && tb == CandyType::PLANE;
}

}  // namespace

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, const Callback& onDone) {
    _hintCandies.clear();
    _isHintShown = false;
    if (!a || !b) {
        if (onDone) onDone();
        return;
    }
    const sugar::Vec2 offset = swapOffset(*this, a, b);
    auto finish = sugar::CallFunc::create([this, onDone] {
        if (onDone) onDone();
        --_busyCount;
    });
    if (!isSpecialCandyType(a->getType()) || !isSpecialCandyType(b->getType())) {
        swapCandiesInternal(a, b);
        ++_busyCount;
        a->runAction(sugar::Sequence::create(sugar::MoveBy::create(kSwapSeconds, offset), finish));
        b->runAction(sugar::MoveBy::create(kSwapSeconds, -offset));
    } else {
        // Both pieces vanish into one effect: only the moved piece travels.
        if (!keepsSquaresInCombination(a, b)) swapCandiesInternal(a, b);
        ++_busyCount;
        a->runAction(sugar::Sequence::create(sugar::MoveBy::create(kSwapSeconds, offset), finish));
    }
    pro::playEffect(pro::SOUND_SWAP_BLOCK);
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, const Callback& onDone) {
    _isHintShown = false;
    if (!a || !b) {
        if (onDone) onDone();
        return;
    }
    ++_busyCount;
    pro::playEffect(pro::SOUND_MOUSE_STEAL);
    const sugar::Vec2 reach = swapOffset(*this, a, b) * kNoSwapReach;
    a->runAction(sugar::Sequence::create(sugar::MoveBy::create(kSwapSeconds, reach),
                                         sugar::MoveBy::create(kSwapSeconds, -reach),
                                         sugar::CallFunc::create([this, onDone] {
                                             if (onDone) onDone();
                                             --_busyCount;
                                         })));
    const bool horizontal = a->getRow() == b->getRow();
    const float squashX = horizontal ? kNoSwapSquash : 1.0f / kNoSwapSquash;
    const float squashY = horizontal ? 1.0f / kNoSwapSquash : kNoSwapSquash;
    b->runAction(sugar::Sequence::create(sugar::ScaleBy::create(kSwapSeconds, squashX, squashY),
                                         sugar::ScaleBy::create(kSwapSeconds, 1.0f / squashX, 1.0f / squashY)));
}
