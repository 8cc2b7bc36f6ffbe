// Explosions of Board: the groups queued by a swap, a tap or a booster go first; otherwise the
// board scans itself for the matches that falling pieces made (cascades). Every group is priced,
// one of its pieces may turn into the special piece the match's shape names, and every member is
// handed to its own destroy protocol. Two special pieces swapped together merge into one stronger
// effect: the board only sets the functions and the rainbow's target colour and destroys them;
// what each effect does belongs to the pieces.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/MatchFacts.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

using pro::IntVec2;

namespace {

constexpr int kBasePrice = 600;          // points per exploded piece
constexpr int kComboPriceStep = 10;      // and this much more for every group of the same turn
constexpr float kSettleSeconds = 0.3f;   // a fresh special piece settles before it can fall
const char* const kConvertEffect = "effect/convert_special.csb";

// The bonus for the piece that becomes the special piece, by ConvertType 0-6.
constexpr int kMakingBonus[7] = {0, 300, 300, 300, 600, 300, 0};

int makingBonus(int convertType) {
    return convertType >= 0 && convertType <= 6 ? kMakingBonus[convertType] : 0;
}

bool isPlain(const CandySprite* candy) { return candy && candy->getType() == CandyType::COLOR; }

// The kind a conversion makes, or type NONE when the square is left as it is. A recolouring keeps
// type and extra and only changes a piece of another colour.
CandyKind convertedKind(const CandySprite* old, CandyColor color, int convertType) {
    CandyKind kind;
    switch (convertType) {
    case CONVERT_HORIZONTAL: kind.type = CandyType::HORIZONTAL; break;
    case CONVERT_VERTICAL: kind.type = CandyType::VERTICAL; break;
    case CONVERT_BOMB: kind.type = CandyType::BOMB; break;
    case CONVERT_PLANE: kind.type = CandyType::PLANE; break;
    case CONVERT_RAINBOW: kind.type = CandyType::RAINBOW; return kind;
    case CONVERT_LAVA: kind.type = CandyType::LAVA; return kind;
    case CONVERT_NONE:
        if (color == CandyColor::NONE || !old || old->getType() == CandyType::NONE || old->getColor() == color) {
            return kind;
        }
        kind.type = old->getType();
        kind.extra = old->getExtra();
        break;
    default: return kind;
    }
    kind.color = color;
    return kind;
}

RainbowCandySprite* asRainbow(CandySprite* candy) {
    return candy && candy->getType() == CandyType::RAINBOW ? static_cast<RainbowCandySprite*>(candy) : nullptr;
}

}  // namespace

bool Board::explodeCandies() {
    if (_pendingLists.count > 0) {
        // Groups may queue further groups while they explode; those go in the same step.
        while (_pendingLists.count > 0) {
            CandyList* group = _pendingLists[0];
            _pendingLists.removeAt(0);
            if (group) explodeCandyList(*group);
            delete group;
        }
        return true;
    }

    // Everything below reads only what raises the change count: on an unchanged board that
    // found no cascade it finds none again (builds with assertions check that on every frame).
    const bool unchanged = _cascadeIdleAt == _changeCount;
#ifdef NDEBUG
    if (unchanged) return false;
#endif
    const auto idle = [this] {
        _cascadeIdleAt = _changeCount;
        return false;
    };

    // Cascades wait until everything has landed. The same walk notes what the match search
    // reads of each square (claims are cleared before the search, so they never count); the
    // scores are asked again only where those facts changed.
    constexpr int kPositions = pro::kBoardCellCount;
    uint64_t facts[kPositions];
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            const int p = row * pro::kBoardCols + col;
            const PieceFacts& piece = _pieceFacts[p];
            const bool inBox = row < rowCount && col < colCount;
            if (inBox && piece.state == STATE_MOVING) return idle();
            facts[p] = match_facts::squareFacts(_cellFlags[p], piece);
        }
    }
    assert(cellFlagsMatchCells() && "a cell's enabling or locks changed without noteCellChange");
    assert(pieceFactsMatchPieces() && "a piece changed without telling its board");

    // Largest matches first: a group reserves its pieces, so a piece shared by two matches goes
    // to the larger one and the smaller one explodes only if it still matches without it.
    clearCandiesReserved();
    [[maybe_unused]] const bool changed = _matchScores.update(facts, rowCount, colCount);
    assert((!unchanged || !changed) && "a change the cascade scan reads did not raise the board's change count");
    if (!_matchScores.anyMatch()) return idle();  // the usual still board: nothing to order
    const int* scores = _matchScores.scores();
    int order[kPositions];
    int sorted[kPositions];
    for (int p = 0; p < kPositions; ++p) sorted[p] = scores[p];
    // The same order getExplosionPossibilities gives, as far as the loop below reads it.
    pro::Math::sortLargestPrefix(sorted, kPositions, order, 1);
    pro::List<CandyList*> groups;
    for (int k = 0; k < kPositions; ++k) {
        const int p = order[k];
        if (scores[p] <= 0) break;
        auto* group = new CandyList();
        if (canBeBroken(IntVec2(p / pro::kBoardCols, p % pro::kBoardCols), group, true, nullptr) > 0) {
            group->calcBottomTileFlag();
            groups.add(group);
        } else {
            delete group;
        }
    }
    clearCandiesReserved();

    for (CandyList* group : groups) {
        explodeCandyList(*group);
        delete group;
    }
    return groups.count > 0;
}

void Board::explodeCandyList(CandyList& list) {
    int price = kBasePrice;
    if (_layer) {
        if (list.reason == REASON_BOOSTER) _layer->comboCount = 0;
        ++_layer->comboCount;
        price = kBasePrice + kComboPriceStep * _layer->comboCount;
    }

    CandySprite* specialTarget = nullptr;
    int convertType = CONVERT_NONE;
    int bonus = 0;
    if (list.reason == REASON_MATCH) {
        if (list.candies.count == 2 && explodeSpecialCandies(list, price)) return;
        if (list.convertType != CONVERT_NONE && list.candies.count > 0) {
            // The player's swap makes the special piece where the moved piece lands; a cascade
            // at a random member.
            const int index = list.keepFirst ? 0 : pro::Math::random(list.candies.count);
            specialTarget = list.candies[index];
            convertType = list.convertType;
            bonus = makingBonus(convertType);
        }
    }

    // Plain candies go first, so that the special pieces among the members fire after the
    // plain ones have left their squares.
    pro::List<CandySprite*>& members = list.candies;
    for (int i = 0; i < members.count; ++i) {
        for (int j = i + 1; j < members.count; ++j) {
            if (!isPlain(members[i]) && isPlain(members[j])) {
                CandySprite* swap = members[i];
                members[i] = members[j];
                members[j] = swap;
            }
        }
    }

    for (int i = 0; i < members.count; ++i) {
        CandySprite* candy = members[i];
        const int score = price + (candy == specialTarget ? bonus : 0);
        explodeCandy(candy, list.uid, static_cast<ExplosionReason>(list.reason), static_cast<ConvertType>(convertType),
                     specialTarget, score, list.onTile);
        if (_layer && !_layer->boosterActive) _layer->turnScore += score;
    }
}

void Board::explodeCandy(CandySprite* candy, int power, ExplosionReason reason, ConvertType convertType,
                         CandySprite* specialTarget, int score, bool onTile) {
    if (!candy || !candy->isStanding()) return;
    // A special piece made by an earlier member of the same step is spared once.
    if (candy->isReserved()) {
        candy->setReserved(false);
        return;
    }
    if (convertType == CONVERT_NONE || !specialTarget) {
        candy->destroy(power, reason, score, onTile, CandyColor::NONE);
        return;
    }
    if (candy != specialTarget) {
        candy->destroy(power, reason, score, onTile, specialTarget->getPos());
        return;
    }
    const IntVec2 pos = candy->getPos();
    const CandyColor color = candy->getColor();
    candy->destroy(power, reason, score, onTile, CandyColor::NONE);
    if (CandySprite* special = convertCandy(pos, color, convertType, 0, false, false)) special->setReserved(true);
}

CandySprite* Board::convertCandy(const IntVec2& pos, CandyColor color, ConvertType convertType, int score,
                                 bool noEffect, bool immediate) {
    // Only the host can make pieces; without one the square stays as it is.
    if (!_layer || !pos.isOnGrid() || !_cells[pos.x][pos.y]) return nullptr;
    CandySprite* old = _candies[pos.x][pos.y];
    const CandyKind kind = convertedKind(old, color, convertType);
    if (kind.type == CandyType::NONE) return nullptr;

    if (old) {
        // This conversion replaces the piece; a conversion the piece still carried would put a
        // second piece on the same square.
        old->setConvertType(CONVERT_NONE);
        old->destroyImmediately(false, true);
    }
    const sugar::Vec2 point = getCellPos(static_cast<float>(pos.x), static_cast<float>(pos.y));
    if (score > 0) _layer->showScoreLabel(score, point, color);
    if (convertType != CONVERT_LAVA && !noEffect) _layer->showEffect(kConvertEffect, point, 1.0f);
    if (convertType == CONVERT_RAINBOW) {
        pro::playEffect(pro::SOUND_CHANGE_STAR);
    } else if (convertType != CONVERT_NONE && convertType != CONVERT_LAVA) {
        pro::playEffect(pro::SOUND_CHANGE_ITEM);
    }

    CandySprite* fresh = _layer->addNewCandy(pos.x, pos.y, kind, this);
    if (fresh && !immediate) {
        fresh->setState(STATE_SETTLING);
        // One flat wait-then-call, ending on the frame of a delay followed by a call.
        fresh->runAction(DelayedCall::create(kSettleSeconds, [fresh] {
            if (fresh->getState() == STATE_SETTLING) fresh->setState(STATE_IDLE);
        }));
    }
    return fresh;
}

bool Board::explodeSpecialCandies(CandyList& list, int score) {
    if (list.candies.count < 2) return false;
    CandySprite* a = list.candies[0];
    CandySprite* b = list.candies[1];
    if (!a || !b) return false;

    // One code per piece, chosen so that every pair of kinds gives its own sum.
    auto codeOf = [](const CandySprite* candy, int plane, int line, int bomb, int rainbow) {
        switch (candy->getType()) {
        case CandyType::PLANE: return plane;
        case CandyType::HORIZONTAL:
        case CandyType::VERTICAL: return line;
        case CandyType::BOMB: return bomb;
        case CandyType::RAINBOW: return rainbow;
        default: return 0;
        }
    };
    const int code = codeOf(a, 5, 10, 15, 20) + codeOf(b, 1, 2, 3, 4);

    const int uid = list.uid;
    const auto reason = static_cast<ExplosionReason>(list.reason);
    const bool onTile = list.onTile;
    auto destroy = [&](CandySprite* candy) {
        if (candy->isStanding()) candy->destroy(uid, reason, score, onTile, CandyColor::NONE);
    };
    // The carrier's own sweep or blast may already have a delayed hit on its way to the
    // partner; the partner still goes at once, or it would fire its own effect as well.
    auto removeNow = [](CandySprite* candy) {
        if (!candy->isDestroyed()) candy->destroyImmediately(false, true);
    };
    // The surviving piece carries the effect; the absorbed one goes without its own.
    auto merge = [&](CandySprite* carrier, int function, CandySprite* absorbed) {
        carrier->setFunction(function);
        absorbed->setFunction(FUNCTION_NONE);
        destroy(carrier);
        removeNow(absorbed);
    };
    // A rainbow takes the colour of the other piece, and every piece of that colour performs
    // the rainbow's function.
    auto sweep = [&](CandySprite* rainbowPiece, CandySprite* partner, int function) {
        RainbowCandySprite* rainbow = asRainbow(rainbowPiece);
        if (!rainbow) return;
        if (function != FUNCTION_DEFAULT) rainbow->setFunction(function);
        rainbow->setTargetColor(partner->getColor());
        destroy(rainbow);
    };
    auto lineFunction = [](const CandySprite* line) {
        return line->getType() == CandyType::HORIZONTAL ? FUNCTION_CLEAR_ROW : FUNCTION_CLEAR_COLUMN;
    };

    switch (code) {
    case 4: sweep(b, a, FUNCTION_DEFAULT); break;   // coloured piece + rainbow
    case 20: sweep(a, b, FUNCTION_DEFAULT); break;  // rainbow + coloured piece
    case 6:                                         // plane + plane
        a->setFunction(FUNCTION_BIG_PLANE);
        destroy(a);
        removeNow(b);
        break;
    case 7: merge(a, lineFunction(b), b); break;    // plane + line
    case 11: merge(b, lineFunction(a), a); break;   // line + plane
    case 8: merge(a, FUNCTION_BOMB, b); break;      // plane + bomb
    case 16: merge(b, FUNCTION_BOMB, a); break;     // bomb + plane
    case 9: sweep(b, a, FUNCTION_PLANE); break;     // plane + rainbow
    case 14: sweep(b, a, FUNCTION_CLEAR_ROW); break;  // line + rainbow
    case 19: sweep(b, a, FUNCTION_BOMB); break;     // bomb + rainbow
    case 21: sweep(a, b, FUNCTION_PLANE); break;    // rainbow + plane
    case 22: sweep(a, b, FUNCTION_CLEAR_ROW); break;  // rainbow + line
    case 23: sweep(a, b, FUNCTION_BOMB); break;     // rainbow + bomb
    case 12:                                        // line + line
        a->setFunction(FUNCTION_ROW_AND_COLUMN);
        destroy(a);
        removeNow(b);
        break;
    case 13:  // line + bomb
    case 17:  // bomb + line
        merge(a, a->getRow() == b->getRow() ? FUNCTION_BOMB_LINES_ROW : FUNCTION_BOMB_LINES_COLUMN, b);
        break;
    case 18: merge(a, FUNCTION_BIG_BOMB, b); break;  // bomb + bomb
    case 24: merge(a, FUNCTION_CLEAR_BOARD, b); break;  // rainbow + rainbow
    default: return false;
    }
    return true;
}
