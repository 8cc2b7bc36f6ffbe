/*
 * Runs one delayed action sequence per coin node and keeps a sum of the coins that have not
 * landed. adopt() has to come before fly(), which works on the nodes stored there; with none
 * stored, all shares are reported inside the fly() call itself. Each landing lowers _inFlight
 * before it calls the listener, so a counter refreshed from the listener already includes that
 * share.
 */
#include "meta/CoinFlight.h"

#include <cstdio>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/ParticleSystem.h"
#include "pro/Util.h"

namespace {

// Every coin action carries this tag, so that finishing a flight stops the coins' own actions
// and nothing else a coin node might run.
constexpr int kCoinActionTag = 0xC017;

sugar::ParticleSystem* particlesOf(sugar::Node* coin) {
    return coin ? dynamic_cast<sugar::ParticleSystem*>(coin->getChildByName("particle")) : nullptr;
}

}  // namespace

// The rounding remainder goes to the last coin: 100 over 7 gives 14 to coins 0-5 and 100 - 14 * 6
// = 16 to coin 6.
int CoinFlight::shareOf(int total, int count, int k) {
    if (count < 1 || k < 0 || k >= count || total <= 0) return 0;
    const int each = total / count;
    return k == count - 1 ? total - each * (count - 1) : each;
}

void CoinFlight::adopt(const sugar::Node* layout, sugar::Node* dialog) {
    for (int k = 0; k < COIN_NODE_COUNT; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "coin%d", k);
        sugar::Node* coin = pro::Util::getChildByName(layout, name);
        _coins[k] = coin;
        if (!coin) continue;
        pro::Util::changeParent(coin, dialog);
        coin->setVisible(false);
        if (sugar::ParticleSystem* particles = particlesOf(coin)) particles->stopSystem();
    }
}

void CoinFlight::fly(int total, int count, const sugar::Vec2& start, const PathMaker& path,
                     std::function<void(int share)> onLand) {
    // Must come before _inFlight is set: a landing left over from the old flight would subtract
    // its share from the new total.
    finish();
    if (count < 1 || total <= 0) return;
    // Capped before the shares are worked out, so the whole total is still handed out: 100 asked
    // for as 12 coins becomes 10 coins of 10.
    if (count > COIN_NODE_COUNT) count = COIN_NODE_COUNT;
    _inFlight = total;
    for (int k = 0; k < count; ++k) {
        const int share = shareOf(total, count, k);
        sugar::Node* coin = _coins[k];
        if (!coin || !path) {
            // No picture for this coin: it lands at once.
            _inFlight -= share;
            if (onLand) onLand(share);
            continue;
        }
        auto appear = sugar::CallFunc::create([coin, start] {
            coin->setPosition(start);
            coin->setVisible(true);
            if (sugar::ParticleSystem* particles = particlesOf(coin)) particles->resetSystem();
        });
        // Holds a bare this, so finish() has to run before this object goes away while coins are
        // still flying.
        auto land = sugar::CallFunc::create([this, coin, share, onLand] {
            _inFlight -= share;
            if (sugar::ParticleSystem* particles = particlesOf(coin)) particles->stopSystem();
            coin->setVisible(false);
            if (onLand) onLand(share);
        });
        auto sequence = sugar::Sequence::create(sugar::DelayTime::create(COIN_INTERVAL_SECONDS * k), appear, path(),
                                                land);
        sequence->setTag(kCoinActionTag);
        coin->runAction(sequence);
    }
}

void CoinFlight::finish() {
    for (sugar::Node* coin : _coins) {
        if (!coin) continue;
        // This drops the pending landing step too, so onLand is not called for coins still in the
        // air; a caller that needs the final count must refresh it itself.
        coin->stopAllActionsByTag(kCoinActionTag);
        coin->setVisible(false);
        if (sugar::ParticleSystem* particles = particlesOf(coin)) particles->stopSystem();
    }
    _inFlight = 0;
}
