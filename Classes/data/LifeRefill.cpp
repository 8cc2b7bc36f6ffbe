/*
 * Works out lives from stored times instead of a running clock: refresh catches up on any stretch
 * of time, tick moves an open countdown on by one second, and the free life and the coin purchase
 * add lives directly. While energy is unlimited, lastEnergyTime holds the end of that period;
 * otherwise it holds the start of the current wait, so refresh has to test the unlimited case
 * first.
 */
#include "data/LifeRefill.h"

#include <ctime>

#include "data/GameData.h"
#include "pro/Util.h"

int64_t LifeRefill::refresh(int64_t now) {
    if (_data.isEnergyUnlimited()) {
        const int64_t left = _data.lastEnergyTime - now;
        if (left >= 1) return left;
        _data.plusEnergy(GameData::END_UNLIMITED_ENERGY);
        return 0;
    }
    if (_data.energy >= GameData::MAX_ENERGY) return 0;
    if (_data.lastEnergyTime <= 0) {
        // No refill was ever counted: the clock starts now.
        _data.setLastEnergyTime(now);
        return SECONDS_PER_LIFE;
    }
    const int64_t elapsed = now - _data.lastEnergyTime;
    if (elapsed < 0) return SECONDS_PER_LIFE;  // the clock went back: wait a whole period
    // With 3000 seconds elapsed, 2 lives are earned, the stored time moves on by 2400, and the
    // answer is 1200 - 600 = 600 seconds.
    const int64_t earned = elapsed / SECONDS_PER_LIFE;
    if (earned > 0) {
        // Capped while still 64-bit, so that a very long absence can't overflow the int.
        _data.plusEnergy(static_cast<int>(earned > GameData::MAX_ENERGY ? GameData::MAX_ENERGY : earned));
        // The refill time advances by the periods used up, so the part of a period already
        // waited still counts towards the next life.
        _data.setLastEnergyTime(_data.lastEnergyTime + earned * SECONDS_PER_LIFE);
    }
    if (_data.energy >= GameData::MAX_ENERGY) return 0;
    return SECONDS_PER_LIFE - elapsed % SECONDS_PER_LIFE;
}

int64_t LifeRefill::tick(int64_t remaining, int64_t now) {
    if (remaining > 1) return remaining - 1;
    _data.plusEnergy(1);
    _data.setLastEnergyTime(now);
    return _data.energy >= GameData::MAX_ENERGY ? 0 : SECONDS_PER_LIFE;
}

bool LifeRefill::canTakeFreeLife(int64_t now) const {
    if (_data.energy != 0) return false;
    const bool newDay = !pro::Util::isSameDay(static_cast<std::time_t>(_data.lastWatchAdsTime),
                                              static_cast<std::time_t>(now));
    return newDay || _data.todayWatchAdsCount < FREE_LIVES_PER_DAY;
}

bool LifeRefill::takeFreeLife(int64_t now) {
    if (!canTakeFreeLife(now)) return false;
    if (!pro::Util::isSameDay(static_cast<std::time_t>(_data.lastWatchAdsTime), static_cast<std::time_t>(now)))
        _data.setTodayWatchAdsCount(0);
    // Stored only after the same-day test above, which needs the time of the previous free life.
    _data.setLastWatchAdsTime(now);
    _data.setTodayWatchAdsCount(_data.todayWatchAdsCount + 1);
    _data.plusEnergy(1);
    return true;
}

bool LifeRefill::buyRefill() {
    if (_data.coins < REFILL_PRICE_COINS) return false;
    _data.plusCoin(-REFILL_PRICE_COINS);
    _data.plusEnergy(GameData::MAX_ENERGY);
    return true;
}
