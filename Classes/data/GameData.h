// GameData: the one store of everything the player owns and has achieved (top level, stars and
// best scores, coins, lives, boosters, daily-bonus, win-streak and challenge counters, one-time
// offers, the new-stars bonus, the rating prompt). Every value is read once at start and kept in
// memory; every change is written to the stored settings and flushed at once, so quitting, a
// crash or a kill never loses a confirmed change. Times are 64-bit Unix seconds from pro::Clock.
// Main thread only (except `getTopLevel`, which only reads one integer).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace sugar {
class Settings;
}

class GameData {
public:
    static constexpr int BOOSTER_TYPE_COUNT = 8;
    static constexpr int ONE_TIME_OFFER_COUNT = 2;
    static constexpr int MAX_ENERGY = 5;
    static constexpr int UNLIMITED_ENERGY = 2147483647;
    static constexpr int END_UNLIMITED_ENERGY = -2147483647;
    static constexpr int MAX_WIN_STREAK = 6;
    static constexpr int NEW_STARS_PER_TIER = 20;

    // The singleton on the process-wide stored settings, loaded on first use.
    static GameData* getInstance();
    // Drops the singleton so that the next getInstance() reads the store again (tests, and the
    // scripted driver after it moved the stored settings to another folder).
    static void resetInstance();

    // A store on the given settings (tests use their own); reads every value at once.
    explicit GameData(sugar::Settings& settings);

    // --- Levels.
    static std::string getLevelStarKey(int level);
    static std::string getLevelScoreKey(int level);
    int getLevelStar(int level) const;
    int getLevelMaxScore(int level) const;
    void setLevelStar(int level, int stars);         // no flush
    void setLevelMaxScore(int level, int score);     // no flush
    void onLevelPass(int level, int score, int stars);
    // Opens the level after the top one when the top one already has stars (a pass whose
    // store write was interrupted); in memory only.
    void fixTopLevel(int catalogueLevelCount);
    int getTopLevel() const { return topLevel; }
    // Sets the newest unlocked level (at least 1): used by the scripted driver and tools.
    void setTopLevel(int level);

    // --- Coins and lives.
    void plusCoin(int n);
    void plusEnergy(int n);
    bool isEnergyUnlimited() const { return energy == UNLIMITED_ENERGY; }

    // --- Times (each stored only when later than the stored one).
    void setLastEnergyTime(int64_t t);
    void setLastWatchAdsTime(int64_t t);
    void setLastWatchVideoTime(int64_t t);
    void setLastLoginTime(int64_t t);
    void setLastWinStreakShowTime(int64_t t);
    void setChallengeLastTime(int64_t t);
    void setLastChallengeShowTime(int64_t t);
    void setTodayWatchAdsCount(int n);

    // --- Boosters (types 0-7).
    void addBoosterCount(int type, int n);
    void decBoosterCount(int type);
    int getBoosterCount(int type) const;

    // --- Flags and counters.
    void clearFirstLevelShow();
    void setBoosterLevelPassed();
    void setLastBonusLevel(int level);               // no flush
    void setLoginSequenceDay(int day);
    void clearCurWinStreak();
    void plusCurWinStreak();
    bool isWinStreakPeriodNow() const;
    int64_t getWinStreakRemainTime() const;
    bool isChallengePeriodNow() const;
    int64_t getChallengeRemainTime() const;
    void onChallengeLevelPass(int index);
    void onChallengeLevelFail(int index);
    void resetChallenge();
    void decChallengeFlower();
    void setChallengeLevelIndex(int index);
    void clearTopLevelRetryCount();
    void plusTopLevelRetryCount();
    void setOneTimePurchased(int index);
    void plusNewStars(int n);
    void clearNewStarsBonus();

    // --- Rating prompt.
    int getLastRateLevelId() const;
    void setRateLevelId(int level);                  // no flush
    int64_t getLastRateAbsDays() const;
    void setRateAbsDays();
    bool isRateClickOk() const;
    void clickRateOk();

    // --- Listeners (the last one registered wins; an empty function removes it).
    void setBoosterListener(int type, std::function<void()> listener);
    void setEnergyListener(std::function<void(int energy)> listener);
    void setCoinListener(std::function<void(int coins)> listener);

    // --- In-memory values, read by the screens.
    int topLevel = 1;
    int topLevelRetryCount = 0;
    std::array<int, BOOSTER_TYPE_COUNT> boosterCount{};
    int energy = MAX_ENERGY;
    int coins = 1000;
    int64_t lastEnergyTime = 0;
    int64_t lastWatchAdsTime = 0;
    int todayWatchAdsCount = 0;
    int64_t lastWatchVideoTime = 0;
    bool isFirstLevelShow = true;
    bool boosterLevelPassed = false;
    int lastBonusLevel = 0;
    int loginSequenceDay = 0;
    int64_t lastLoginTime = 0;
    int curWinStreak = 0;
    int64_t lastWinStreakShowTime = 0;
    int challengePage = -1;
    int challengeLevelIndex = 0;
    int challengeFlower = 0;
    int64_t challengeLastTime = 0;
    int64_t lastChallengeShowTime = 0;
    std::array<bool, ONE_TIME_OFFER_COUNT> oneTimePurchased{};
    int newStars = 0;
    int newStarsBonus = 0;

    // The stored key of a booster type ("booster0".."booster3", "boosterHammer", ...); "" for
    // a type outside 0-7.
    static std::string boosterKey(int type);
    // A stored time string as seconds: 64-bit decimal; a negative value a 32-bit writer wrapped
    // reads as the unsigned 32-bit time it was; empty, missing or not a number reads 0.
    static int64_t parseTime(const std::string& text);

private:
    void load();
    void writeInteger(const std::string& key, int64_t value, bool flush = true);
    void writeBool(const std::string& key, bool value, bool flush = true);
    void writeTime(const std::string& key, int64_t value);
    int64_t readTime(const std::string& key) const;
    void setTimeIfLater(const char* key, int64_t& field, int64_t t);
    void addNewStars(int n);
    void notifyCoins();

    sugar::Settings& _settings;
    std::array<std::function<void()>, BOOSTER_TYPE_COUNT> _boosterListeners;
    std::function<void(int)> _energyListener;
    std::function<void(int)> _coinListener;

    static GameData* _instance;
};
