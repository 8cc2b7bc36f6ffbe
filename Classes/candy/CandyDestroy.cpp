// The destroy protocol of CandySprite: covers take the hit first, moving and protected pieces
// absorb it, the kind reacts (destroyByFunction), floors and neighbours are hit, and the piece is
// removed now or after its delay. Removal tells the level or flies the piece to the target bar,
// then hands it back to the pool; it runs at most once per life on the board.

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyAssets.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "candy/FallPath.h"
#include "candy/SpawnManager.h"
#include "candy/TargetFlight.h"
#include "candy/TopCandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "level/Level.h"
#include "pro/GameState.h"
#include "pro/ParabolicSpline1To.h"
#include "pro/SoundEffects.h"

namespace {

constexpr int kNeighborHitScore = 600;
constexpr float kFlightSeconds = 0.9f;         // to the target bar
constexpr float kFlightScaleSeconds = 0.8f;
constexpr float kPullBackSeconds = 0.144f;     // absorbing destroy: wind-up away from the square
constexpr float kPullInSeconds = 0.096f;       // ... then into it
constexpr float kBonusCoinFlightSeconds = 0.5f;

// A piece in the middle or the ground slot, as opposed to a floor or a cover.
bool standsInSquare(CandyType type) {
    const CandyLayer layer = getCandyLayer(type);
    return layer == CandyLayer::MAIN || layer == CandyLayer::GROUND;
}
bool countsAtOnce(CandyType type) { return isSpecialCandyType(type); }  // 2-5 and 10

// A blow that reaches a piece after a delay: the wait of DelayedCall, then the piece's destroy
// with the blow's arguments, kept here rather than in a std::function (they do not fit its
// inline room, and blasts and sweeps deal dozens of such blows a move).
class DelayedHit : public DelayedCall {
public:
    struct Blow {
        int uid;
        ExplosionReason reason;
        int score;
        bool onTile;
        CandyColor color;
    };

    static sugar::RefPtr<DelayedHit> create(float seconds, CandySprite* piece, const Blow& blow) {
        auto action = sugar::make<DelayedHit>();
        action->piece_ = piece;
        action->blow_ = blow;
        if (!action->initDelay(seconds)) return nullptr;
        return action;
    }

    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override { return create(duration_, piece_, blow_); }

protected:
    void fire() override { piece_->destroy(blow_.uid, blow_.reason, blow_.score, blow_.onTile, blow_.color); }

private:
    CandySprite* piece_ = nullptr;
    Blow blow_{};
};

sugar::Vec2 worldPositionOf(const sugar::Node* node) {
    const sugar::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

bool CandySprite::absorbsHit(int uid, ExplosionReason reason, int score, CandyColor color) {
    // A moving piece cannot be hit.
    if (_state == STATE_MOVING) {
        processDelayedDestroy();
        return true;
    }
    const bool onGrid = !_isDetached && standsInSquare(_kind.type);
    // Covers take the hit for the piece under them; a padlock is opened directly all the same.
    if (onGrid && _kind.type != CandyType::PADLOCK && hasTop()) {
        _board->getTopmostCandy(_row, _col)->destroy(uid, reason, score, false, CandyColor::NONE);
        processDelayedDestroy();
        return true;
    }
    if ((onGrid && reason == REASON_NEIGHBOR && !isExplodableByNeighbor(color)) || !isExplodable()) {
        processDelayedDestroy();
        return true;
    }
    return _destroyed;
}

void CandySprite::startDying(int uid, ExplosionReason reason, int score, bool onTile) {
    _destroyed = true;
    noteBoardChange();
    setState(STATE_DYING);
    if (!_isDetached && standsInSquare(_kind.type)) destroyOthers(uid, reason, onTile);
    if (score > 0 && _board && _board->_layer) {
        _board->_layer->showScoreLabel(score, _board->getCellPos(static_cast<float>(_row), static_cast<float>(_col)),
                                       _kind.color);
    }
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    if (absorbsHit(uid, reason, score, color)) return;

    if (GameState::_isBonusTime && countsAtOnce(_kind.type)) showBonusCoinEffect();

    onTile = onTile || getBottomTileFlag();
    // A detached piece (a booster's effect) stands on no square and counts for no target.
    const bool hasTarget = !_isDetached && isTargetableCandyType(_kind.type) && !countsAtOnce(_kind.type) && _board &&
                           _board->_level &&
                           _board->_level->getAcceptableTarget(_kind, true) >= 0;
    const float delay = destroyByFunction(uid, reason, hasTarget, onTile, color);
    if (delay < 0.0f) {
        // The piece survived (it lost a layer or changed state): its pending hit is used up, so
        // a piece hit by a delayed blow stands again instead of dying for ever.
        processDelayedDestroy();
        return;
    }

    startDying(uid, reason, score, onTile);
    if (delay == 0.0f) {
        onDestroy(false, false);
        return;
    }
    runAction(DelayedCall::create(delay, [this] { onDestroy(false, false); }));
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, const pro::IntVec2& into) {
    if (absorbsHit(uid, reason, score, CandyColor::NONE)) return;

    onTile = onTile || getBottomTileFlag();
    if (destroyByFunction(uid, reason, true, onTile, CandyColor::NONE) < 0.0f) {
        processDelayedDestroy();
        return;
    }
    startDying(uid, reason, score, onTile);

    // The piece winds up away from the square it joins, then shoots into it.
    ++_pendingHits;
    const sugar::Size cell = _board ? _board->getCellSize() : sugar::Size(gMatchDefCellSize, gMatchDefCellSize);
    const float dRow = static_cast<float>(into.x - _row);
    const float dCol = static_cast<float>(into.y - _col);
    // Two straight moves and a call: the same flat action as a fall.
    const FallPath::Part pull[] = {
        {kPullBackSeconds, sugar::Vec2(-0.2f * dCol * cell.width, 0.2f * dRow * cell.height), true},
        {kPullInSeconds, sugar::Vec2(1.2f * dCol * cell.width, -1.2f * dRow * cell.height), true}};
    runAction(FallPath::create(pull, 2, [this] { onDestroy(false, false); }));
}

void CandySprite::destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool onTile,
                               CandyColor color) {
    setState(STATE_DYING);
    ++_pendingHits;
    runAction(DelayedHit::create(delay, this, {uid, reason, score, onTile, color}));
}

bool CandySprite::destroyTop(int uid, ExplosionReason reason, int score) {
    if (!hasTop()) return false;
    _board->getTopmostCandy(_row, _col)->destroy(uid, reason, score, false, CandyColor::NONE);
    processDelayedDestroy();
    return true;
}

void CandySprite::destroyBottom(int uid, bool onTile) {
    Cell* cell = getCell();
    if (cell && cell->enabled) cell->destroyBottom(uid, onTile);
}

void CandySprite::destroyOthers(int uid, ExplosionReason reason, bool onTile) {
    // Line sweeps hit the floors themselves, and a neighbour's explosion never reaches a floor.
    if (reason != REASON_LINE && reason != REASON_NEIGHBOR) destroyBottom(uid, onTile);
    if (isEffectiveToNeighbors() && (reason == REASON_MATCH || reason == REASON_RAINBOW)) destroyNeighbors(uid);
}

void CandySprite::destroyNeighbors(int uid) {
    if (!_board) return;
    static constexpr int kOffsets[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // left, up, right, down
    const CandyColor color = _kind.color;
    for (const auto& offset : kOffsets) {
        CandySprite* neighbor = _board->getCandy(_row + offset[0], _col + offset[1]);
        if (neighbor && neighbor != this && neighbor->queryExplodableByNeighbor(color))
            neighbor->destroy(uid, REASON_NEIGHBOR, kNeighborHitScore, false, color);
    }
}

void CandySprite::destroyImmediately(bool silent, bool quiet) { onDestroy(silent, quiet); }

void CandySprite::clearSlot() {
    if (!_board) return;
    switch (getCandyLayer(_kind.type)) {
    case CandyLayer::TOP:
        if (pro::List<CandySprite*>* tops = _board->getTopCandies(_row, _col)) tops->remove(this);
        break;
    case CandyLayer::BOTTOM: _board->clearBottomCandy(_row, _col, this); break;
    case CandyLayer::GROUND: _board->clearGroundCandy(_row, _col, this); break;
    default: _board->clearCandy(_row, _col, this); break;
    }
}

void CandySprite::onDestroy(bool silent, bool quiet) {
    if (_removed) return;  // removal runs once: a second call would count and pool the piece twice
    _removed = true;
    setState(STATE_DYING);
    _destroyed = true;
    noteBoardChange();

    if (!_isDetached && _board) {
        const CandyLayer layer = getCandyLayer(_kind.type);
        const bool middle = layer != CandyLayer::TOP && layer != CandyLayer::BOTTOM && layer != CandyLayer::GROUND;
        clearSlot();
        // A piece that carries a pending conversion leaves the special piece in its square, unless
        // something else already took the square.
        if (middle && _convertType != CONVERT_NONE && !_board->getCandy(_row, _col)) {
            _board->convertCandy(getPos(), _kind.color, static_cast<ConvertType>(_convertType), 0, false, false);
        }
        onAfterDestroy();
    }

    Level* level = _board ? _board->_level : nullptr;
    if (!silent && !_isDetached && level) {
        if (quiet || !isTargetableCandyType(_kind.type) || countsAtOnce(_kind.type)) {
            level->onCandyAcquired(_kind);
        } else {
            const int target = level->getAcceptableTarget(_kind, true);
            if (target >= 0) {
                flyToTargetBar(target);
                return;
            }
        }
    }
    returnToPool();
}

void CandySprite::returnToPool() {
    // Taking the piece off its parent stops its actions and timers (the clean-up of the removal),
    // so no stale delayed hit or landing reaches the piece once the pool hands it out again; a
    // piece without a parent stops them here.
    retain();
    if (getParent()) {
        removeFromParent(true);
    } else {
        stopAllActions();
        unscheduleAllCallbacks();
    }
    SpawnManager::getInstance()->returnCandySprite(this);
    release();
}

void CandySprite::flyToTargetBar(int targetIndex) {
    Board* board = _board;
    BoardHost* host = board->_layer;
    sugar::Vec2 iconWorld;
    sugar::Size iconSize;
    sugar::Node* top = host ? host->getTopNode() : nullptr;
    if (!top || !host->getTargetIconRect(targetIndex, iconWorld, iconSize)) {
        // Nowhere to fly: the piece counts at once.
        board->_level->onCandyAcquired(_kind);
        returnToPool();
        return;
    }

    const sugar::Vec2 startWorld = worldPositionOf(this);
    retain();
    removeFromParent(true);
    top->addChild(this);
    release();
    // One world-to-node transform for both points: the same values as two conversions.
    const sugar::AffineTransform toTop = top->getWorldToNodeTransform();
    const sugar::Vec2 start = toTop.apply(startWorld);
    const sugar::Vec2 end = toTop.apply(iconWorld);
    setPosition(start);

    const sugar::Size cell = board->getCellSize();
    const pro::IntVec2 span = getCandySize();
    const float byWidth = iconSize.width / (cell.width * static_cast<float>(std::max(1, span.y)));
    const float byHeight = iconSize.height / (cell.height * static_cast<float>(std::max(1, span.x)));
    const float scale = std::min(byWidth, byHeight);

    pro::playEffect(pro::SOUND_FLY);
    board->_flyingCandies.add(this);
    // Along a parabola on a sine-in curve while it shrinks to the icon: one flat action.
    runAction(TargetFlight::create(kFlightSeconds, start, end, start.y - cell.height, kFlightScaleSeconds, scale));
    runAction(DelayedCall::create(kFlightSeconds, [this, board] {
        pro::playEffect(pro::SOUND_MISSION_GET);
        board->_flyingCandies.remove(this);
        if (board->_level) board->_level->onCandyAcquired(_kind);
        returnToPool();
    }));
}

void CandySprite::showBonusCoinEffect() {
    BoardHost* host = _board ? _board->_layer : nullptr;
    sugar::Node* scene = host ? host->getSceneNode() : nullptr;
    if (!scene) return;
    int count = 1;
    if (_kind.type == CandyType::BOMB) count = _kind.extra == 1 ? 0 : 3;
    if (_kind.type == CandyType::RAINBOW) count = 5;

    const sugar::Vec2 start = scene->convertToNodeSpace(worldPositionOf(this));
    const sugar::Vec2 end = scene->convertToNodeSpace(host->getCharacterPos());
    for (int i = 0; i < count; ++i) {
        sugar::RefPtr<sugar::Node> coin = candy_assets::loadLayout("effect/efx_flying_coin.csb", nullptr);
        if (!coin) continue;
        coin->setVisible(false);
        coin->setPosition(start);
        scene->addChild(coin);
        const float apex = end.y < start.y ? start.y + 50.0f : start.y - 50.0f;
        sugar::Node* coinNode = coin.get();
        coin->runAction(sugar::Sequence::create(
            sugar::DelayTime::create(static_cast<float>(i) * 0.1f + 0.2f),
            sugar::CallFunc::create([coinNode] { candy_assets::restartParticles(coinNode, "particle"); }), sugar::Show::create(),
            sugar::EaseSineIn::create(pro::ParabolicSpline1To::create(kBonusCoinFlightSeconds, start, end, apex)),
            sugar::CallFunc::create([host] { host->onPlusBonusCoin(1); }), sugar::RemoveSelf::create()));
    }
}
