// Boosters and start items on the board: what the in-game boosters do to the chosen piece, how
// the chosen start items (and win-streak rewards) become special pieces at the first turn, and
// which booster the board suggests when moves run low.
#include <algorithm>
#include <cmath>
#include <memory>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "level/Level.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace {

// The booster's picture plays this long before its effect lands.
constexpr float kBoosterEffectDelay = 1.2166667f;
// Counted from the landing, so a booster keeps the board busy for about 1.32 s in all: 1.2167 s of
// picture, then this 0.1 s.
constexpr float kBoosterEndDelay = 0.1f;
constexpr float kStartItemInterval = 0.4f;
// The length of the level's itemFlags as read here; a flag's index is also the index handed to
// getStartItemType.
constexpr int kStartItemSlots = 3;
constexpr int kStreakExtraMoves = 3;
constexpr int kStreakExtraSeconds = 15;  // the same reward on a timed level: five seconds a move

// Start-item codes beyond the booster types: win-streak rewards only.
constexpr int kItemRainbow = 5;
// This code makes no piece: applyStartItems adds moves or seconds for it and takes no candy, yet
// it still counts as one of the applied items.
constexpr int kItemExtraMoves = 6;

// What each win-streak index (1-6) adds to the start items.
constexpr int kStreakBonusItems[6][4] = {
    {1, 0, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {1, kItemRainbow, 0, 0}, {1, 2, kItemRainbow, 0},
    {1, 2, kItemRainbow, kItemExtraMoves},
};

// The special effect a rainbow booster takes over from a special target.
int rainbowFunctionFor(CandyType type) {
    // Both line directions map to the row effect, so a rainbow used on a vertical piece takes over
    // the same function as on a horizontal one.
    switch (type) {
        case CandyType::HORIZONTAL:
        case CandyType::VERTICAL: return FUNCTION_CLEAR_ROW;
        case CandyType::BOMB: return FUNCTION_BOMB;
        case CandyType::PLANE: return FUNCTION_PLANE;
        case CandyType::RAINBOW: return FUNCTION_CLEAR_BOARD;
        default: return FUNCTION_DEFAULT;
    }
}

}  // namespace

// ---- In-game boosters --------------------------------------------------------------------

bool Board::useBooster(BoosterType type, CandySprite* target, CandySprite* /*second*/, const Callback& onDone) {
    clearHints(true);
    // The target must not be null, as its kind is read at once. The copy also keeps the type as it
    // was now, before the target's function may be cleared below.
    const CandyKind targetKind = target->getKind();
    CandyColor color = targetKind.color;
    // A colourless target still needs a colour for the rainbow to aim at or for the bomb and cross
    // to carry, so the level draws one; without a level it stays NONE.
    if (color == CandyColor::NONE && _level) color = _level->getRandomColor();

    // Stays null for any type without a branch below; the landing step then destroys just the
    // target.
    CandySprite* effect = nullptr;
    SpawnManager* spawn = SpawnManager::getInstance();
    if (type == BOOSTER_RAINBOW) {
        effect = spawn->spawnCandySprite(CandyKind{CandyType::RAINBOW, CandyColor::NONE, 0, 0}, this);
        if (auto* rainbow = dynamic_cast<RainbowCandySprite*>(effect)) rainbow->setTargetColor(color);
        // The target's effect moves to the rainbow instead of being doubled. With a bomb as
        // target, the rainbow gets FUNCTION_BOMB and the target FUNCTION_NONE, so destroying the
        // target afterwards does not set the bomb off as well. If no rainbow could be spawned, the
        // target keeps its function.
        if (effect && isSpecialCandyType(targetKind.type)) {
            effect->setFunction(rainbowFunctionFor(targetKind.type));
            target->setFunction(FUNCTION_NONE);
        }
    } else if (type == BOOSTER_BOMB) {
        effect = spawn->spawnCandySprite(CandyKind{CandyType::BOMB, color, 0, 0}, this);
    } else if (type == BOOSTER_CROSS) {
        // The cross is a line piece whose function is replaced by row and column together. It is
        // hidden because it serves only to carry that function.
        effect = spawn->spawnCandySprite(CandyKind{CandyType::HORIZONTAL, color, 0, 0}, this);
        if (effect) {
            effect->setFunction(FUNCTION_ROW_AND_COLUMN);
            effect->setVisible(false);
        }
    }

    // The square is fixed now, with x as row and y as column; the effect lands here even if the
    // target moves during the delay.
    const pro::IntVec2 pos = target->getPos();
    if (_layer) _layer->showEffect("effect/use_booster.csb", getCellPos(pos.x, pos.y), 1.0f);
    pro::playEffect(pro::SOUND_BOOSTER_USE);

    // The board stays busy until the booster has landed, so that neither a turn step nor the
    // level end (a timed level running out) comes in between.
    ++_busyCount;
    sugar::Node* runner = _layer ? _layer->getLayerNode() : nullptr;
    // The pieces are held by the timed step itself: if the layer goes before it runs, they go
    // with it instead of staying held for ever.
    sugar::RefPtr<CandySprite> heldEffect(effect);
    sugar::RefPtr<CandySprite> heldTarget(target);
    auto land = [this, heldEffect, heldTarget, pos, onDone] {
        CandySprite* effect = heldEffect.get();
        CandySprite* target = heldTarget.get();
        // The push comes before the destructions because it skips pieces that are no longer alive;
        // afterwards, neighbours hit by the blast could be left out.
        pushNeighboursAway(pos);
        const int uid = CandyList::generateUid();
        if (effect) {
            // The effect piece is told whether it goes off on a tile; the target's own destruction
            // below passes false.
            const CandySprite* floor = getBottomCandy(pos.x, pos.y);
            const bool onTile = floor && floor->getKind().type == CandyType::TILE;
            // The target still holds the board slot, so the effect piece is never written into
            // _candies. It gets its row, column and position by hand, which its destruction needs
            // to start from the right square.
            effect->setDetached(true);
            effect->setRowCol(pos.x, pos.y);
            effect->setPosition(getCellPos(pos.x, pos.y));
            if (_layer) {
                effect->setScale(_layer->getCandyScale());
                if (sugar::Node* top = _layer->getTopNode()) top->addChild(effect);
            }
            effect->destroy(uid, REASON_BOOSTER, 0, onTile, CandyColor::NONE);
        }
        // The target may have died during the delay or through the effect just above, or may no
        // longer belong to this board; it must not be destroyed again then.
        if (isAliveCandy(target) && target->getBoard() == this) {
            target->destroy(uid, REASON_BOOSTER, 0, false, CandyColor::NONE);
        }
        // Row 4.5 and column 4 are the middle of the 10 x 9 grid, whose rows run from 0 to 9 and
        // columns from 0 to 8.
        if (_layer) _layer->showEffect("effect/board_effect.csb", "hammer", getCellPos(4.5f, 4.0f), 0.0f, 1.0f, nullptr);
        // The booster flag and the busy count are given back before onDone runs, so the callback
        // already finds this booster finished. Each path must reach this step once, or the count
        // stays raised.
        auto finish = [this, onDone] {
            if (_layer) _layer->boosterActive = false;
            --_busyCount;
            if (onDone) onDone();
        };
        sugar::Node* after = _layer ? _layer->getLayerNode() : nullptr;
        if (after) {
            after->runAction(sugar::Sequence::create(sugar::DelayTime::create(kBoosterEndDelay),
                                                     sugar::CallFunc::create(finish)));
        } else {
            finish();
        }
    };
    if (runner) {
        runner->runAction(sugar::Sequence::create(sugar::DelayTime::create(kBoosterEffectDelay),
                                                  sugar::CallFunc::create(land)));
    } else {
        // Without a host node there is nothing to time the steps, so landing and finish run at
        // once and onDone comes before useBooster returns.
        land();
    }
    return true;
}

// Moves only the pictures: each piece slides out and back while its slot and cell stay as they
// are. The target in the centre is not pushed.
void Board::pushNeighboursAway(const pro::IntVec2& center) {
    const sugar::Size cell = getCellSize();
    // The cell's diagonal is the unit for both the delay and the push; for a 75 x 75 cell it is
    // about 106.
    const float length = std::sqrt(cell.width * cell.width + cell.height * cell.height);
    const sugar::Vec2 origin = getCellPos(center.x, center.y);
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            // The limit 13 is 2 * 2 + 3 * 3, so the 7 x 7 block loses its four corners (9 + 9 =
            // 18) and its centre, leaving 44 squares.
            if ((i == 0 && j == 0) || i * i + j * j > 13) continue;
            Cell* c = getCell(center.x + i, center.y + j);
            if (!c || !c->enabled || c->_moveLock >= 1) continue;
            CandySprite* candy = getCandy(center.x + i, center.y + j);
            if (!isAliveCandy(candy) || !candy->isMovable()) continue;
            const sugar::Vec2 away = getCellPos(center.x + i, center.y + j) - origin;
            const float distance = std::sqrt(away.x * away.x + away.y * away.y);
            if (distance <= 0.0f) continue;
            // Squares up to two diagonals away start at once; farther ones lag a little. With 75 x
            // 75 cells, an offset of (3, 2) is about 2.55 diagonals away and waits roughly 0.027
            // s.
            const float wait = std::max(0.0f, (distance / length - 2.0f) * 0.05f);
            // The push shrinks with distance. With 75 x 75 cells, a direct neighbour moves 11250 /
            // 150 = 75, a full cell, and a piece three cells away moves 25.
            const float push = length * length / (2.0f * distance);
            const sugar::Vec2 shift(away.x / distance * push, away.y / distance * push);
            // The second move is the exact opposite of the first, so the piece ends where it
            // started, 0.4 s after it began to move.
            candy->runAction(sugar::Sequence::create(
                wait > 0.0f ? sugar::DelayTime::create(wait) : nullptr,
                sugar::EaseSineIn::create(sugar::MoveBy::create(0.2f, shift)),
                sugar::EaseSineOut::create(sugar::MoveBy::create(0.2f, sugar::Vec2(-shift.x, -shift.y)))));
        }
    }
}

// ---- Start items ---------------------------------------------------------------------------

bool Board::applyStartItems(float delay, const Callback& onDone) {
    // Holds booster types and the streak-only codes side by side, hence plain integers.
    pro::List<int> items;
    if (_level) {
        for (int k = 0; k < kStartItemSlots; ++k) {
            if (!_level->itemFlags[k]) continue;
            // The player's store is opened only for a chosen item: an attempt without start
            // items (the simulator's) never touches the player's data.
            GameData* data = GameData::getInstance();
            const BoosterType type = BoosterManager::getInstance()->getStartItemType(k);
            // A chosen item that is out of stock is passed over without notice; otherwise one is
            // spent here, before any piece is picked.
            if (data->getBoosterCount(type) > 0) {
                items.add(type);
                data->decBoosterCount(type);
                _level->set_Booster(type);
            }
        }
        // The choices and the streak level are used up by this call, so a second call on the same
        // level finds no items and returns false.
        for (int k = 0; k < kStartItemSlots; ++k) _level->itemFlags[k] = false;
        const int streak = _level->streakItemLevel;
        if (streak >= 1 && streak <= 6) {
            // The zeros only pad the rows. Streak 5 reads row 4, {1, 2, 5, 0}, and adds three
            // items: 1, 2 and the rainbow.
            for (int code : kStreakBonusItems[streak - 1]) {
                if (code != 0) items.add(code);
            }
        }
        _level->streakItemLevel = 0;
    }
    if (items.count == 0) {
        if (onDone) onDone();
        return false;
    }

    pro::List<CandySprite*> candidates;
    // Only plain colour candies on cells free of all three locks qualify, so no special piece is
    // overwritten and no covered one is converted.
    getAliveCandies(
        [](Cell* cell, CandySprite* candy) {
            return candy->getKind().type == CandyType::COLOR && cell->_explodeLock <= 0 && cell->_moveLock <= 0 &&
                   cell->_swapLock <= 0;
        },
        candidates, false);
    if (candidates.count == 0) {
        if (onDone) onDone();
        return false;
    }

    // Items beyond the free candies are lost (already charged); the follow-up comes once, after
    // the last item that is applied.
    const int applied = std::min(items.count, candidates.count);
    // All the timed steps share this one list, so a candy taken by one item is not offered to the
    // next, though the steps run at different times.
    auto remaining = std::make_shared<pro::List<CandySprite*>>(candidates);
    sugar::Node* runner = _layer ? _layer->getLayerNode() : nullptr;
    for (int j = 0; j < applied; ++j) {
        const int code = items.items[j];
        const bool last = j == applied - 1;
        auto apply = [this, code, last, remaining, onDone] {
            // Handled before the candidates are looked at, so the reward is given even when no
            // candy is left.
            if (code == kItemExtraMoves) {
                if (_level) _level->incRemainMove(_level->usesMoves ? kStreakExtraMoves : kStreakExtraSeconds);
                if (last && onDone) onDone();
                return;
            }
            // Candidates that left the board meanwhile are not offered.
            pro::List<CandySprite*> alive;
            for (int i = 0; i < remaining->count; ++i) {
                CandySprite* c = remaining->items[i];
                // Being alive is not enough: the piece must also belong to this board and still
                // stand in the slot it names.
                if (isAliveCandy(c) && c->getBoard() == this && getCandy(c->getRow(), c->getCol()) == c) alive.add(c);
            }
            *remaining = alive;
            // The item is dropped, but if it is the last one the caller must still hear of it or
            // would wait for ever.
            if (remaining->count == 0) {
                if (last && onDone) onDone();
                return;
            }
            const int pick = pro::Math::random(remaining->count);
            CandySprite* candy = remaining->items[pick];
            remaining->removeAt(pick);
            // The plane is the fallback for any code not tested below.
            ConvertType convert = CONVERT_PLANE;
            if (code == BOOSTER_START_LINE) convert = pro::Math::random() ? CONVERT_VERTICAL : CONVERT_HORIZONTAL;
            else if (code == BOOSTER_START_BOMB) convert = CONVERT_BOMB;
            else if (code == kItemRainbow) convert = CONVERT_RAINBOW;
            // Square and colour are read first because convertCandy works on the square and may
            // put another piece there.
            const pro::IntVec2 pos = candy->getPos();
            CandySprite* made = convertCandy(pos, candy->getKind().color, convert, 0, false, false);
            const sugar::Vec2 at = getCellPos(pos.x, pos.y);
            const float scale = getCellSize().width / 122.0f;
            if (_layer) {
                _layer->showEffect("effect/spawn_start_item.csb", "spawn", at, 0.0f, scale,
                                   [last, onDone](sugar::Node*) {
                                       // With a host, the last item's follow-up waits for the host
                                       // to call back about this effect, not just for the
                                       // conversion.
                                       if (last && onDone) onDone();
                                   });
            } else if (last && onDone) {
                onDone();
            }
            (void)made;
        };
        // With a delay of 0.5, the first three items come at 0.5, 0.9 and 1.3 s.
        const float when = delay + kStartItemInterval * static_cast<float>(j);
        if (runner) {
            runner->runAction(sugar::Sequence::create(when > 0.0f ? sugar::DelayTime::create(when) : nullptr,
                                                      sugar::CallFunc::create(apply)));
        } else {
            apply();
        }
    }
    return true;
}

// ---- The booster hint ----------------------------------------------------------------------

BoosterType Board::checkBoosterHint() {
    pro::List<Cell*> found;
    findTargets(found, true);
    pro::List<Cell*> kept;
    for (int i = 0; i < found.count; ++i) {
        // Weaker targets are left out, so they neither call for a booster nor spoil the shape
        // tests below.
        if (found.items[i]->_targetScore >= 1.0f) kept.add(found.items[i]);
    }
    if (kept.count == 0) return BOOSTER_NONE;
    if (kept.count == 1) return BOOSTER_HAMMER;

    // The tests run in the order cross, bomb, rainbow, and the first that fits wins. The cross
    // must be centred on a target: (2,3), (2,7) and (5,3) fit around (2,3), but (2,7) and (5,3)
    // alone do not, as neither shares a line with the other.
    for (int i = 0; i < kept.count; ++i) {
        const Cell* a = kept.items[i];
        bool crossHoldsAll = true;
        for (int k = 0; k < kept.count && crossHoldsAll; ++k) {
            crossHoldsAll = kept.items[k]->row == a->row || kept.items[k]->column == a->column;
        }
        if (crossHoldsAll) return BOOSTER_CROSS;
    }

    int maxRow = 0;
    int maxCol = 0;
    for (int i = 0; i < kept.count; ++i) {
        maxRow = std::max(maxRow, kept.items[i]->row);
        maxCol = std::max(maxCol, kept.items[i]->column);
    }
    // Measuring back from the largest row and column is enough to prove a 3 x 3 box. Targets
    // (4,4), (5,6) and (6,5) give 6 and 6, and all lie within 4 to 6.
    bool inOneBlast = true;
    for (int i = 0; i < kept.count && inOneBlast; ++i) {
        inOneBlast = kept.items[i]->row >= maxRow - 2 && kept.items[i]->column >= maxCol - 2;
    }
    if (inOneBlast) return BOOSTER_BOMB;

    const Cell* first = kept.items[0];
    for (int i = 1; i < kept.count; ++i) {
        const Cell* c = kept.items[i];
        // Picks the first target in row-major order, so the choice does not depend on the order
        // findTargets returned.
        if (c->row < first->row || (c->row == first->row && c->column < first->column)) first = c;
    }
    const CandySprite* firstCandy = getCandy(first->row, first->column);
    // The type range is tested on the first piece only; the others just need to exist and share
    // its colour, as an empty target square rules the rainbow out.
    if (firstCandy && toInt(firstCandy->getKind().type) >= 1 && toInt(firstCandy->getKind().type) <= 9) {
        const CandyColor color = firstCandy->getKind().color;
        bool oneColour = true;
        for (int i = 0; i < kept.count && oneColour; ++i) {
            const CandySprite* c = getCandy(kept.items[i]->row, kept.items[i]->column);
            oneColour = c && c->getKind().color == color;
        }
        if (oneColour) return BOOSTER_RAINBOW;
    }
    return BOOSTER_NONE;
}
