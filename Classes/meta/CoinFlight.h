// CoinFlight: the ten coins a dialog flies from where coins were won or bought to the counter
// that shows them. The coins were credited and stored before the flight starts; the flight is
// only their picture, so stopping it (a closed dialog, a new flight) loses nothing. It tells
// how many coins are still in the air, so a counter can count up to the stored balance.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace sugar {
class Node;
}

class CoinFlight {
public:
    static constexpr int COIN_NODE_COUNT = 10;
    static constexpr float COIN_INTERVAL_SECONDS = 0.1f;  // between the starts of two coins

    // The coins coin k (0..count-1) of `total` flown as `count` coins stands for: total / count
    // rounded down, the last one the rest, so that the shares add up to exactly the total.
    // 0 outside that range or for a count below 1.
    static int shareOf(int total, int count, int k);

    // Moves the nodes "coin0".."coin9" found below `layout` into `dialog`, hidden and with their
    // "particle" emitters stopped. Missing nodes are skipped (those coins are not shown).
    void adopt(const sugar::Node* layout, sugar::Node* dialog);

    // The path of one coin from the start, in the dialog's space.
    using PathMaker = std::function<sugar::RefPtr<sugar::FiniteTimeAction>()>;
    // Flies `count` coins (1-10) standing for `total` coins: coin k waits k x 0.1 s, appears at
    // `start` with its particles, runs the path and, on landing, hides and reports its share.
    // A flight still running is finished first.
    void fly(int total, int count, const sugar::Vec2& start, const PathMaker& path,
             std::function<void(int share)> onLand);
    // Ends a running flight at once: every coin hidden and still, nothing left in the air.
    void finish();

    // Coins of the running flight that have not landed yet.
    int coinsInFlight() const { return _inFlight; }
    sugar::Node* coin(int k) const { return k >= 0 && k < COIN_NODE_COUNT ? _coins[k] : nullptr; }

private:
    std::array<sugar::Node*, COIN_NODE_COUNT> _coins{};  // children of the dialog
    int _inFlight = 0;
};
