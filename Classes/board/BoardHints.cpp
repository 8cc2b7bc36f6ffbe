// Hints: the best move on the board (a special combination first, then the biggest match), the
// pulse that shows it to an idle player, and the queueing of a double-tapped piece that explodes
// by itself.
#include "board/Board.h"

#include <algorithm>
#include <cassert>

#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "pro/Math.h"

using pro::IntVec2;

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.2f;
constexpr unsigned kPulseRepeats = 3;
constexpr float kHintSeconds = 1.2f;  // a new hint may show after this

// Indices of the match descriptor.
constexpr int kDescRow = 0;
constexpr int kDescCol = 1;
constexpr int kDescUp = 2;
constexpr int kDescLeft = 3;
constexpr int kDescDown = 4;
constexpr int kDescRight = 5;
constexpr int kDescKind = 6;
constexpr int kDescCorner = 7;

// Kinds of move in the descriptor.
constexpr int kMatchAtFirst = 0;
constexpr int kMatchAtSecond = 1;
constexpr int kCombination = 2;
constexpr int kSelfExploding = 3;

void addHint(pro::List<CandySprite*>& hints, CandySprite* candy) {
    if (candy && !hints.contains(candy)) hints.add(candy);
}

// The pieces around a match centre: horizontal arms left to right, vertical arms top to bottom
// (the centre itself left out), then the diagonal piece that completes a square.
void addMatchAround(const Board& board, const int* desc, pro::List<CandySprite*>& hints) {
    const int row = desc[kDescRow];
    const int col = desc[kDescCol];
    for (int c = col - desc[kDescLeft]; c <= col + desc[kDescRight]; ++c) {
        if (c != col) addHint(hints, board.getCandy(row, c));
    }
    for (int r = row - desc[kDescUp]; r <= row + desc[kDescDown]; ++r) {
        if (r != row) addHint(hints, board.getCandy(r, col));
    }
    static constexpr IntVec2 kCorners[5] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const int corner = desc[kDescCorner];
    if (corner >= 1 && corner <= 4) {
        addHint(hints, board.getCandy(row + kCorners[corner].x, col + kCorners[corner].y));
    }
}

sugar::RefPtr<sugar::FiniteTimeAction> makeGrow() {
    return sugar::EaseSineOut::create(sugar::ScaleBy::create(kPulseHalfSeconds, kPulseScale));
}

sugar::RefPtr<sugar::FiniteTimeAction> makeShrink() {
    return sugar::EaseSineIn::create(sugar::ScaleBy::create(kPulseHalfSeconds, 1.0f / kPulseScale));
}

// The direction of a swap slot: right, down, or none (a single tap).
pro::Direction swapDirectionOf(int slot) {
    const int moveKind = slot % 3;
    return moveKind == 0 ? pro::DIR_RIGHT : (moveKind == 1 ? pro::DIR_DOWN : pro::DIR_NONE);
}

}  // namespace

bool Board::checkAndGetHints() {
    // Pieces still moving may change everything; ask again when the board is quiet.
    if (!checkQuiet()) return true;
    _hintCandies.clear();
    if (checkTutorialHint()) {
        _shufflesWithoutMove = 0;
        return true;
    }

    // The best swap and its descriptor follow from the board alone: while the change count
    // stands (a still board waiting for the player asks on every frame) they are those of the
    // last question. The sanitizer builds ask again and check that.
    const bool known = _hintAt == _changeCount;
#ifdef NDEBUG
    if (!known)
#endif
    {
        rankSwaps();
        const int best = _rankedSwapOrder[0];
        int desc[8] = {};
        const bool found = best >= 0 && best < kSwapValueCount && _rankedSwapValues[best] >= 1;
        if (found) {
            const int p = best / 3;
            const IntVec2 first(p / pro::kBoardCols, p % pro::kBoardCols);
            canSwapCandies(first, swapDirectionOf(best), nullptr, false, false, desc);
        }
        assert((!known || (found == _hintFound && (!found || (best == _hintBest && std::equal(desc, desc + 8, _hintDesc))))) &&
               "a hint input changed without raising the change count");
        _hintAt = _changeCount;
        _hintFound = found;
        _hintBest = best;
        std::copy(desc, desc + 8, _hintDesc);
    }
    if (!_hintFound) return false;
    _shufflesWithoutMove = 0;

    const int best = _hintBest;
    const int p = best / 3;
    const IntVec2 first(p / pro::kBoardCols, p % pro::kBoardCols);
    const pro::Direction direction = swapDirectionOf(best);
    const IntVec2 second = first + pro::getDirectionOffset(direction);
    const int* desc = _hintDesc;
    switch (desc[kDescKind]) {
    case kMatchAtFirst:
        if (direction != pro::DIR_NONE) addHint(_hintCandies, getCandy(second));
        addMatchAround(*this, desc, _hintCandies);
        break;
    case kMatchAtSecond:
        addHint(_hintCandies, getCandy(first));
        addMatchAround(*this, desc, _hintCandies);
        break;
    case kCombination:
        addHint(_hintCandies, getCandy(first));
        if (direction != pro::DIR_NONE) addHint(_hintCandies, getCandy(second));
        break;
    case kSelfExploding:
        addHint(_hintCandies, getCandy(IntVec2(desc[kDescRow], desc[kDescCol])));
        break;
    default: break;
    }
    return true;
}

void Board::showHints() {
    if (_isHintShown || _hintCandies.isEmpty()) return;
    _isHintShown = true;
    for (CandySprite* candy : _hintCandies) {
        if (!candy) continue;
        const bool growFirst = pro::Math::random();
        auto pulse = growFirst ? sugar::Sequence::create(makeGrow(), makeShrink())
                               : sugar::Sequence::create(makeShrink(), makeGrow());
        candy->runAction(sugar::Repeat::create(pulse, kPulseRepeats));
    }
    if (_layer && _layer->getLayerNode()) {
        _layer->getLayerNode()->runAction(sugar::Sequence::create(
            sugar::DelayTime::create(kHintSeconds), sugar::CallFunc::create([this]() { _isHintShown = false; })));
    } else {
        _isHintShown = false;  // no clock to wait on: the next hint may show at once
    }
}

void Board::clearHints(bool clearList) {
    _isHintShown = false;
    if (clearList) _hintCandies.clear();
}

void Board::registerSingleSelection(CandySprite* candy, const Callback& onDone) {
    clearHints(true);
    if (candy) {
        auto* group = new CandyList();
        group->keepFirst = true;
        group->direction = pro::DIR_NONE;
        group->candies.add(candy);
        group->calcBottomTileFlag();
        _pendingLists.add(group);
    }
    if (onDone) onDone();
}
