// LifeRefill: the rules of lives over time, shared by the lives dialog and the map's life timer.
// One life comes back every 1200 s while the player has fewer than 5; an unlimited period ends
// at its stored end time with 5 lives; at 0 lives the player may take up to 5 free lives a
// calendar day. Everything is read from and written through GameData, with times from the
// caller (pro::Clock in the game), so that it works the same while the game was closed.
#pragma once

#include <cstdint>

class GameData;

class LifeRefill {
public:
    static constexpr int64_t SECONDS_PER_LIFE = 1200;
    static constexpr int FREE_LIVES_PER_DAY = 5;
    static constexpr int REFILL_PRICE_COINS = 500;

    explicit LifeRefill(GameData& data) : _data(data) {}

    // Brings the lives up to date at `now`: ends an unlimited period that is over, and adds the
    // lives earned since the last refill. Answers the seconds until the next life (0 when the
    // lives are full), or, while lives are unlimited, the seconds the period has left.
    int64_t refresh(int64_t now);

    // One second of the dialog's timer: answers the seconds to the next life after it, adding a
    // life (and advancing the refill time) when the count reaches 0.
    int64_t tick(int64_t remaining, int64_t now);

    // The free life offered at 0 lives, at most 5 times a calendar day.
    bool canTakeFreeLife(int64_t now) const;
    // Takes it when it may be taken; answers whether it was.
    bool takeFreeLife(int64_t now);

    // 5 lives for 500 coins; false (nothing changes) with fewer coins.
    bool buyRefill();

private:
    GameData& _data;
};
