// Reshuffle and initial colour repair. A board without a possible move shuffles its plain candies
// (the bottom row vanishes first, then they come back in new places); a board that cannot be
// helped that way fails the level by the dead-end flag. At level start, accidental matches among
// the randomly coloured pieces are recoloured away.
#include "board/Board.h"

#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

using pro::IntVec2;

namespace {

constexpr float kShrinkSeconds = 0.25f;   // a piece vanishes, or comes back, in this time
constexpr float kHalfShuffleSeconds = 1.0f;  // each half of the reshuffle holds the board this long
constexpr int kGridCells = pro::kBoardCellCount;
// Redraws of the second index of a shuffle exchange before the next index is taken instead.
constexpr int kMaxIndexDraws = 64;

// Plain candies and time bombs that no cover holds; specials, blockers and covered pieces stay.
void collectShuffleSet(const Board& board, pro::List<CandySprite*>& out) {
    out.clear();
    board.getAliveCandies(
        [](Cell* cell, CandySprite* candy) {
            const CandyType type = candy->getType();
            return (type == CandyType::COLOR || type == CandyType::TIMEBOMB) && cell->_moveLock <= 0 &&
                   cell->_swapLock <= 0;
        },
        out, false);
}

// Exchange sort by row, bottom row first.
void sortBottomRowFirst(pro::List<CandySprite*>& set) {
    for (int i = 0; i < set.count; ++i) {
        for (int j = i + 1; j < set.count; ++j) {
            if (set[j]->getRow() > set[i]->getRow()) {
                CandySprite* swap = set[i];
                set[i] = set[j];
                set[j] = swap;
            }
        }
    }
}

// The bottom row starts at once and the top row last.
float rowDelaySeconds(const Board& board, int row) {
    const float delay =
        static_cast<float>(board.rowCount + board.minRow - row - 1) / static_cast<float>(board.rowCount + 1);
    return delay > 0.0f ? delay : 0.0f;
}

int colorAt(const Board& board, int row, int col) {
    const CandySprite* candy = board.getCandy(row, col);
    return candy ? toInt(candy->getColor()) : 0;
}

// Colours that would complete a line of three or a 2 x 2 square at (row, col): a neighbour and the
// piece beyond it of one colour, or two neighbouring sides and the diagonal between them.
void collectForbiddenColors(const Board& board, int row, int col, pro::List<CandyColor>& out) {
    out.clear();
    auto forbid = [&out](int color) {
        if (color != 0 && !out.contains(static_cast<CandyColor>(color))) out.add(static_cast<CandyColor>(color));
    };
    static constexpr IntVec2 kSides[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // left, up, right, down
    int side[4];
    for (int i = 0; i < 4; ++i) {
        side[i] = colorAt(board, row + kSides[i].x, col + kSides[i].y);
        const int beyond = colorAt(board, row + 2 * kSides[i].x, col + 2 * kSides[i].y);
        if (side[i] == beyond) forbid(side[i]);
    }
    // Left and up, up and right, right and down, down and left, each with its diagonal.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const int diagonal = colorAt(board, row + kSides[i].x + kSides[j].x, col + kSides[i].y + kSides[j].y);
        if (side[i] == side[j] && side[i] == diagonal) forbid(side[i]);
    }
}

// Gives a piece of a repaired match a colour that completes no line or square around it. A colour
// the level file fixes for the cell is kept. The old piece goes silently: a repair at level start
// collects nothing for the targets.
void recolorForRepair(Board& board, CandySprite* candy, pro::List<CandyColor>& forbidden) {
    if (!candy || !board._level || !board._layer) return;
    const int row = candy->getRow();
    const int col = candy->getCol();
    if (!pro::isOnGrid(row, col) || board.getCandy(row, col) != candy) return;
    if (toInt(candy->getColor()) == board.initCandyInfos[row][col].color) return;

    collectForbiddenColors(board, row, col, forbidden);
    if (forbidden.isEmpty()) return;
    const CandyColor color = board._level->getRandomColor(forbidden);
    if (color == CandyColor::NONE || color == candy->getColor()) return;

    CandyKind kind = candy->getKind();
    kind.color = color;
    candy->destroyImmediately(true, true);
    board._layer->addNewCandy(row, col, kind, &board);
}

}  // namespace

void Board::shakeCandies(bool, const Callback& onDone) {
    pro::playEffect(pro::SOUND_POP_SHUFFLING);
    ++_busyCount;
    shakeCandiesFormer(onDone);
}

void Board::shakeCandiesFormer(const Callback& onDone) {
    pro::List<CandySprite*> set;
    collectShuffleSet(*this, set);
    // One piece or none cannot make a move, and after a run of reshuffles that never gave one the
    // pieces left cannot either: the level is lost by a dead end instead of shuffling for ever.
    if (set.count <= 1 || _shufflesWithoutMove >= kMaxShufflesWithoutMove) {
        if (_level && !(_layer && _layer->boosterActive)) _level->isEnded = true;
        --_busyCount;
        if (onDone) onDone();
        return;
    }
    ++_shufflesWithoutMove;

    sortBottomRowFirst(set);
    for (CandySprite* candy : set) {
        candy->runAction(sugar::Sequence::create(sugar::DelayTime::create(rowDelaySeconds(*this, candy->getRow())),
                                                 sugar::ScaleTo::create(kShrinkSeconds, 0.0f)));
    }
    sugar::Node* clock = _layer ? _layer->getLayerNode() : nullptr;
    if (!clock) {
        shakeCandiesLatter(onDone);
        return;
    }
    clock->runAction(DelayedCall::create(kHalfShuffleSeconds, [this, onDone]() { shakeCandiesLatter(onDone); }));
}

void Board::shakeCandiesLatter(const Callback& onDone) {
    pro::List<CandySprite*> set;
    collectShuffleSet(*this, set);
    const int count = set.count;
    if (count >= 2) {
        for (int k = 0; k + 1 < count; ++k) {
            const int i = pro::Math::random(count);
            int j = pro::Math::random(count);
            for (int draw = 0; j == i && draw < kMaxIndexDraws; ++draw) j = pro::Math::random(count);
            if (j == i) j = (i + 1) % count;
            swapCandiesInternal(set[i], set[j]);
        }
    }

    sortBottomRowFirst(set);
    const float candyScale = _layer ? _layer->getCandyScale() : 1.0f;
    for (CandySprite* candy : set) {
        const sugar::Vec2 target = getCellPos(static_cast<float>(candy->getRow()), static_cast<float>(candy->getCol()));
        candy->runAction(sugar::Sequence::create(sugar::DelayTime::create(rowDelaySeconds(*this, candy->getRow())),
                                                 sugar::Place::create(target),
                                                 sugar::ScaleTo::create(kShrinkSeconds, candyScale)));
    }

    auto finish = [this, onDone]() {
        --_busyCount;
        if (onDone) onDone();
    };
    sugar::Node* clock = _layer ? _layer->getLayerNode() : nullptr;
    if (!clock) {
        finish();
        return;
    }
    clock->runAction(DelayedCall::create(kHalfShuffleSeconds, finish));
}

void Board::adjustIntCandyColors() {
    if (!_level || !_layer) return;
    pro::List<CandyList*> groups;
    pro::List<CandyColor> forbidden;
    for (int round = 0; round < kMaxColorRepairRounds; ++round) {
        // Find the matches as the cascade scan would, largest first, each piece in one group.
        clearCandiesReserved();
        int scores[kGridCells];
        int order[kGridCells];
        getExplosionPossibilities(scores, order);
        for (int k = 0; k < kGridCells; ++k) {
            const int p = order[k];
            if (scores[p] <= 0) break;
            auto* group = new CandyList();
            if (canBeBroken(IntVec2(p / pro::kBoardCols, p % pro::kBoardCols), group, true, nullptr) > 0) {
                groups.add(group);
            } else {
                delete group;
            }
        }
        clearCandiesReserved();
        if (groups.isEmpty()) return;

        for (CandyList* group : groups) {
            pro::List<CandySprite*>& members = group->candies;
            for (int k = 0; k + 1 < members.count; ++k) {
                const int i = pro::Math::random(members.count);
                const int j = pro::Math::random(members.count);
                CandySprite* swap = members[i];
                members[i] = members[j];
                members[j] = swap;
            }
            for (CandySprite* member : members) recolorForRepair(*this, member, forbidden);
            delete group;
        }
        groups.clear();
    }
    // Past the bound the matches left stay: they explode in the first cascade of the level.
}

