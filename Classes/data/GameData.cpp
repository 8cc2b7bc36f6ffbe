/*
 * Copies the player's progress from a key-value store into public fields, and writes changes back
 * under the same keys. A setter updates its field before the store; where several keys change
 * together, the flush waits for the last of them, and a few setters leave it to a later flush.
 * Stars and best scores are the exception: they have no field and are read from the store when
 * asked for. Coin, energy and booster changes end by calling the registered listener. The weekend
 * streak and the challenge are gated by the local weekday and the top level.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Settings.h"
#include "pro/Clock.h"
#include "pro/Math.h"
#include "pro/Util.h"

GameData* GameData::_instance = nullptr;

namespace {

constexpr int kWinStreakTopLevel = 15;
constexpr int kChallengeTopLevel = 30;
constexpr int kChallengePages = 10;
constexpr int kChallengeFlowers = 3;
constexpr int kLastChallengeLevel = 8;  // the last level of a challenge page
constexpr int kThreeStarCoins = 2;
constexpr int kRateDaysWhenNeverShown = 7;
constexpr int64_t kSecondsPerDay = 86400;

// Takes 64 bits so that a huge stored number is limited before it is narrowed to int.
int clampStars(int64_t stars) { return static_cast<int>(std::clamp<int64_t>(stars, 0, 3)); }

// Out-of-range values stop at the nearest int limit instead of wrapping to the other sign.
int toInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Local weekday of a time: 0 Sunday .. 6 Saturday; -1 when it cannot be converted.
int localWeekday(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // The -1 matches no weekday test, so both event periods count as closed when the conversion
    // fails.
    if (!localtime_r(&tt, &tm)) return -1;
    return tm.tm_wday;
}

}  // namespace

GameData* GameData::getInstance() {
    if (!_instance) _instance = new GameData(sugar::Settings::getInstance());
    return _instance;
}

// Pointers kept from an earlier getInstance() dangle after this, and the listeners registered on
// the old object are gone with it.
void GameData::resetInstance() {
    delete _instance;
    _instance = nullptr;
}

GameData::GameData(sugar::Settings& settings) : _settings(settings) { load(); }

std::string GameData::getLevelStarKey(int level) { return "star" + std::to_string(level); }
std::string GameData::getLevelScoreKey(int level) { return "score" + std::to_string(level); }

// These strings are the names under which counts are already stored; changing one would make
// load() miss the old count and start again from the default.
std::string GameData::boosterKey(int type) {
    switch (type) {
        case 0: case 1: case 2: case 3: return "booster" + std::to_string(type);
        case 4: return "boosterHammer";
        case 5: return "boosterHV";
        case 6: return "boosterBomb";
        case 7: return "boosterRubic";
        default: return "";
    }
}

int64_t GameData::parseTime(const std::string& text) {
    if (text.empty()) return 0;
    // strtoll reports overflow through errno and never clears it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Rejects overflow, text without digits and trailing characters: "12a" reads 0, not 12.
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0;
    // An old 32-bit writer stored times past January 2038 as negative numbers.
    if (v < 0 && v >= INT32_MIN) return static_cast<int64_t>(v) + (int64_t{1} << 32);
    // Only negatives too low for 32 bits still arrive here below zero and read 0. One that fits
    // was repaired above: -2147483648 became 2147483648, one second past the signed 32-bit limit.
    return v < 0 ? 0 : static_cast<int64_t>(v);
}

void GameData::load() {
    topLevel = std::max(1, toInt(_settings.getInteger("toplevel", 1)));
    topLevelRetryCount = toInt(_settings.getInteger("retrycount", 0));
    // Each type without a stored count starts with 3.
    for (int t = 0; t < BOOSTER_TYPE_COUNT; ++t) boosterCount[t] = toInt(_settings.getInteger(boosterKey(t), 3));
    lastEnergyTime = readTime("lasttime");
    energy = toInt(_settings.getInteger("energy", 0));
    // Full lives are given only when neither key exists, as in a new store. A stored energy of 0
    // without a time stays 0.
    if (lastEnergyTime == 0 && !_settings.has("energy")) energy = MAX_ENERGY;
    // UNLIMITED_ENERGY is the largest int, so the clamp would cut it down to MAX_ENERGY if it were
    // not left out.
    if (energy != UNLIMITED_ENERGY) energy = std::clamp(energy, 0, MAX_ENERGY);
    coins = std::max(0, toInt(_settings.getInteger("TotalGold", 1000)));
    lastWatchAdsTime = readTime("lastwatch");
    todayWatchAdsCount = toInt(_settings.getInteger("todaywatch", 0));
    lastWatchVideoTime = readTime("lastvideo");
    isFirstLevelShow = _settings.getBool("ifls", true);
    boosterLevelPassed = _settings.getBool("blp", false);
    lastBonusLevel = toInt(_settings.getInteger("lastbonus", 0));
    lastLoginTime = readTime("logintime");
    loginSequenceDay = std::clamp(toInt(_settings.getInteger("loginday", 0)), 0, 6);
    // Without a recorded login the stored day means nothing, so the sequence starts over. This
    // needs lastLoginTime to be read first.
    if (lastLoginTime == 0) loginSequenceDay = 0;
    curWinStreak = toInt(_settings.getInteger("streak", 0));
    lastWinStreakShowTime = readTime("streaktime");
    // -1 means that no challenge is running; finishing or losing one sets it back to this.
    challengePage = toInt(_settings.getInteger("chalpage", -1));
    challengeLevelIndex = toInt(_settings.getInteger("chalindex", 0));
    challengeFlower = toInt(_settings.getInteger("chalflower", 0));
    challengeLastTime = readTime("chaltime");
    lastChallengeShowTime = readTime("chalshow");
    for (int i = 0; i < ONE_TIME_OFFER_COUNT; ++i)
        oneTimePurchased[i] = _settings.getBool("onetime" + std::to_string(i), false);
    newStars = toInt(_settings.getInteger("newstars", 0));
    newStarsBonus = toInt(_settings.getInteger("newstarsb", 0));
}

// Pass flush = false when more keys follow, and let the last write flush them together.
void GameData::writeInteger(const std::string& key, int64_t value, bool flush) {
    _settings.setInteger(key, value);
    if (flush) _settings.flush();
}

void GameData::writeBool(const std::string& key, bool value, bool flush) {
    _settings.setBool(key, value);
    if (flush) _settings.flush();
}

// Flushes unconditionally, so callers with several keys to save write the time last.
void GameData::writeTime(const std::string& key, int64_t value) {
    _settings.setString(key, std::to_string(value));
    _settings.flush();
}

int64_t GameData::readTime(const std::string& key) const {
    // Times are decimal strings; a store written by an integer-typed writer still reads.
    const std::string text = _settings.getString(key, "");
    if (!text.empty()) return parseTime(text);
    // Reached when there is no text under the key. A negative integer reads 0 here, as the 32-bit
    // repair applies to the text form only.
    return std::max<int64_t>(0, _settings.getInteger(key, 0));
}

// --- Levels.

int GameData::getLevelStar(int level) const {
    return clampStars(_settings.getInteger(getLevelStarKey(level), 0));
}

int GameData::getLevelMaxScore(int level) const {
    return toInt(_settings.getInteger(getLevelScoreKey(level), 0));
}

void GameData::setLevelStar(int level, int stars) {
    _settings.setInteger(getLevelStarKey(level), clampStars(stars));
}

void GameData::setLevelMaxScore(int level, int score) { _settings.setInteger(getLevelScoreKey(level), score); }

void GameData::onLevelPass(int level, int score, int stars) {
    // Only a pass of the newest level moves progress, the streak and the retry count; a replay can
    // still improve score and stars and earn coins.
    if (level == topLevel) {
        topLevel = level + 1;
        writeInteger("toplevel", topLevel, false);
        const int weekday = localWeekday(pro::Clock::now());
        // topLevel has already been raised here, so passing level 14 makes it 15 and counts for
        // the streak. The days are Friday, Saturday and Sunday.
        if (topLevel >= kWinStreakTopLevel && (weekday == 5 || weekday == 6 || weekday == 0)) {
            ++curWinStreak;
            writeInteger("streak", curWinStreak, false);
        }
        topLevelRetryCount = 0;
        writeInteger("retrycount", 0, false);
    }
    if (getLevelMaxScore(level) < score) setLevelMaxScore(level, score);
    // Must be read before setLevelStar overwrites it, since the gain is the difference: going from
    // 1 star to 3 adds 2 new stars.
    const int old = getLevelStar(level);
    if (old < stars) {
        setLevelStar(level, stars);
        addNewStars(clampStars(stars) - old);
    }
    // Paid for every pass with three stars, replays included.
    if (stars == 3) {
        coins = std::max(0, coins + kThreeStarCoins);
        writeInteger("TotalGold", coins, false);
        // Saved before the listener runs, so whatever it does comes after the coins are stored.
        _settings.flush();
        notifyCoins();
    }
    _settings.flush();
}

// A tier is reached when the count crosses 20, 40 or 60 within one call: 18 + 3 = 21 sets bonus 1,
// while 21 + 3 changes nothing. A level pass adds at most 3, so it cannot cross two tiers. From 60
// on no tier is reached until clearNewStarsBonus folds the count back.
void GameData::addNewStars(int n) {
    const int before = newStars;
    newStars += n;
    if (before < 20 && newStars >= 20) newStarsBonus = 1;
    else if (before >= 20 && before < 40 && newStars >= 40) newStarsBonus = 2;
    else if (before >= 40 && before < 60 && newStars >= 60) newStarsBonus = 3;
    writeInteger("newstars", newStars, false);
    writeInteger("newstarsb", newStarsBonus, false);
}

void GameData::fixTopLevel(int catalogueLevelCount) {
    // Moves one step per call and stops at the catalogue's last level.
    if (topLevel < catalogueLevelCount && getLevelStar(topLevel) > 0) ++topLevel;
}

void GameData::setTopLevel(int level) {
    topLevel = std::max(1, level);
    writeInteger("toplevel", topLevel);
}

// --- Coins and lives.

void GameData::plusCoin(int n) {
    // Added in 64 bits so the sum cannot overflow, then kept at 0 or more: 100 coins and n = -150
    // leave 0.
    coins = toInt(std::max<int64_t>(0, int64_t{coins} + n));
    writeInteger("TotalGold", coins);
    notifyCoins();
}

void GameData::notifyCoins() {
    if (_coinListener) _coinListener(coins);
}

// The two special values are commands, not amounts, and must be tested before any adding. While
// lives are unlimited, an ordinary n leaves them unlimited, but the value is still written and
// reported. Otherwise the result stays in 0 to MAX_ENERGY: 4 + 3 gives 5.
void GameData::plusEnergy(int n) {
    if (n == UNLIMITED_ENERGY) {
        energy = UNLIMITED_ENERGY;
    } else if (n == END_UNLIMITED_ENERGY) {
        energy = MAX_ENERGY;
    } else if (energy != UNLIMITED_ENERGY) {
        energy = toInt(std::clamp<int64_t>(int64_t{energy} + n, 0, MAX_ENERGY));
    }
    writeInteger("energy", energy);
    if (_energyListener) _energyListener(energy);
}

// --- Times.

void GameData::setTimeIfLater(const char* key, int64_t& field, int64_t t) {
    // An equal or earlier time is dropped without a write, so a clock set back cannot rewind the
    // field through these setters.
    if (t <= field) return;
    field = t;
    writeTime(key, t);
}

void GameData::setLastEnergyTime(int64_t t) { setTimeIfLater("lasttime", lastEnergyTime, t); }
void GameData::setLastWatchAdsTime(int64_t t) { setTimeIfLater("lastwatch", lastWatchAdsTime, t); }
void GameData::setLastWatchVideoTime(int64_t t) { setTimeIfLater("lastvideo", lastWatchVideoTime, t); }
void GameData::setLastLoginTime(int64_t t) { setTimeIfLater("logintime", lastLoginTime, t); }
void GameData::setLastWinStreakShowTime(int64_t t) { setTimeIfLater("streaktime", lastWinStreakShowTime, t); }
void GameData::setChallengeLastTime(int64_t t) { setTimeIfLater("chaltime", challengeLastTime, t); }
void GameData::setLastChallengeShowTime(int64_t t) { setTimeIfLater("chalshow", lastChallengeShowTime, t); }

void GameData::setTodayWatchAdsCount(int n) {
    todayWatchAdsCount = n;
    writeInteger("todaywatch", n);
}

// --- Boosters.

void GameData::addBoosterCount(int type, int n) {
    // Guards both arrays, and keeps the empty key that boosterKey gives for other types out of the
    // store.
    if (type < 0 || type >= BOOSTER_TYPE_COUNT) return;
    boosterCount[type] += n;
    writeInteger(boosterKey(type), boosterCount[type]);
    // Calling an empty std::function throws, so a type without a listener must be skipped.
    if (_boosterListeners[type]) _boosterListeners[type]();
}

void GameData::decBoosterCount(int type) { addBoosterCount(type, -1); }

int GameData::getBoosterCount(int type) const {
    return type >= 0 && type < BOOSTER_TYPE_COUNT ? boosterCount[type] : 0;
}

// --- Flags and counters.

void GameData::clearFirstLevelShow() {
    isFirstLevelShow = false;
    writeBool("ifls", false);
}

void GameData::setBoosterLevelPassed() {
    boosterLevelPassed = true;
    writeBool("blp", true);
}

void GameData::setLastBonusLevel(int level) {
    // The value only rises; a repeated or lower level is ignored.
    if (level <= lastBonusLevel) return;
    lastBonusLevel = level;
    writeInteger("lastbonus", level, false);
}

void GameData::setLoginSequenceDay(int day) {
    // An unchanged or out-of-range day costs no write.
    if (day < 0 || day > 6 || day == loginSequenceDay) return;
    loginSequenceDay = day;
    writeInteger("loginday", day);
}

void GameData::clearCurWinStreak() {
    if (curWinStreak == 0) return;
    curWinStreak = 0;
    writeInteger("streak", 0);
}

void GameData::plusCurWinStreak() {
    // Stops at MAX_WIN_STREAK: 6 + 1 stays 6.
    curWinStreak = std::min(curWinStreak + 1, MAX_WIN_STREAK);
    writeInteger("streak", curWinStreak);
}

bool GameData::isWinStreakPeriodNow() const {
    const int weekday = localWeekday(pro::Clock::now());
    return topLevel >= kWinStreakTopLevel && (weekday == 5 || weekday == 6 || weekday == 0);
}

// Counts to the end of Sunday: today's remainder plus two days on Friday or one on Saturday. With
// 3600 s left on a Friday that is 3600 + 172800 = 176400. On any other day just today's remainder
// comes back, so check isWinStreakPeriodNow first.
int64_t GameData::getWinStreakRemainTime() const {
    const int64_t now = pro::Clock::now();
    int64_t remain = pro::Util::getTodayRemainTime(static_cast<std::time_t>(now));
    const int weekday = localWeekday(now);
    if (weekday == 5) remain += 2 * kSecondsPerDay;
    else if (weekday == 6) remain += kSecondsPerDay;
    return remain;
}

bool GameData::isChallengePeriodNow() const {
    const int weekday = localWeekday(pro::Clock::now());
    return topLevel >= kChallengeTopLevel && (weekday == 1 || weekday == 2);
}

int64_t GameData::getChallengeRemainTime() const {
    const int64_t now = pro::Clock::now();
    int64_t remain = pro::Util::getTodayRemainTime(static_cast<std::time_t>(now));
    // The challenge runs Monday and Tuesday, so only Monday has a whole day still to come.
    if (localWeekday(now) == 1) remain += kSecondsPerDay;
    return remain;
}

// Starts a new run on a random page, at level 1 with three flowers. The three unflushed writes are
// saved by the writeTime at the end.
void GameData::resetChallenge() {
    challengePage = pro::Math::random(kChallengePages);
    challengeLevelIndex = 1;
    challengeFlower = kChallengeFlowers;
    writeInteger("chalpage", challengePage, false);
    writeInteger("chalindex", challengeLevelIndex, false);
    writeInteger("chalflower", challengeFlower, false);
    // Assigned directly instead of through setChallengeLastTime, so the start is recorded even
    // when the clock is behind the stored time.
    challengeLastTime = pro::Clock::now();
    writeTime("chaltime", challengeLastTime);
}

void GameData::onChallengeLevelPass(int index) {
    // Only the current level counts. The index moves on at once, so reporting the same pass twice
    // advances the run once.
    if (index != challengeLevelIndex) return;
    challengeLevelIndex = index + 1;
    writeInteger("chalindex", challengeLevelIndex, false);
    // Passing level 8 ends the run: the index is left at 9, the page becomes -1 and the flowers 0.
    if (index == kLastChallengeLevel) {
        challengePage = -1;
        challengeFlower = 0;
        writeInteger("chalpage", -1, false);
        writeInteger("chalflower", 0, false);
        challengeLastTime = pro::Clock::now();
        writeTime("chaltime", challengeLastTime);
        return;
    }
    _settings.flush();
}

void GameData::onChallengeLevelFail(int) {
    --challengeFlower;
    writeInteger("chalflower", challengeFlower, false);
    // Losing the last flower ends the run and puts the index back to 1. With flowers left, page
    // and index stay, so the same level can be tried again.
    if (challengeFlower <= 0) {
        challengePage = -1;
        challengeLevelIndex = 1;
        writeInteger("chalpage", -1, false);
        writeInteger("chalindex", 1, false);
        challengeLastTime = pro::Clock::now();
        writeTime("chaltime", challengeLastTime);
        return;
    }
    _settings.flush();
}

// Takes a flower without ending the run, even at 0; only onChallengeLevelFail does that.
void GameData::decChallengeFlower() {
    --challengeFlower;
    writeInteger("chalflower", challengeFlower);
}

void GameData::setChallengeLevelIndex(int index) {
    challengeLevelIndex = index;
    writeInteger("chalindex", index);
}

void GameData::clearTopLevelRetryCount() {
    topLevelRetryCount = 0;
    writeInteger("retrycount", 0);
}

void GameData::plusTopLevelRetryCount() {
    ++topLevelRetryCount;
    writeInteger("retrycount", topLevelRetryCount);
}

void GameData::setOneTimePurchased(int index) {
    if (index < 0 || index >= ONE_TIME_OFFER_COUNT) return;
    oneTimePurchased[index] = true;
    writeBool("onetime" + std::to_string(index), true);
}

void GameData::plusNewStars(int n) {
    addNewStars(n);
    _settings.flush();
}

void GameData::clearNewStarsBonus() {
    // Folds the count into 0 to 59, keeping progress beyond the last tier: 65 becomes 5 and 25
    // stays 25. In C++ the remainder of a negative number is negative, hence the added 60: -5
    // becomes 55.
    newStars = ((newStars % 60) + 60) % 60;
    newStarsBonus = 0;
    writeInteger("newstars", newStars, false);
    // The default flush here also saves the star count written just before.
    writeInteger("newstarsb", 0);
}

// --- Rating prompt.

int GameData::getLastRateLevelId() const { return toInt(_settings.getInteger("lastratelevelid", 0)); }

void GameData::setRateLevelId(int level) { _settings.setInteger("lastratelevelid", level); }

int64_t GameData::getLastRateAbsDays() const {
    const auto blob = _settings.getBlob("time_rate");
    // The blob holds the raw bytes of an int64_t, so any other size is unusable and counts as
    // never shown.
    if (!blob || blob->size() != sizeof(int64_t)) return kRateDaysWhenNeverShown;
    int64_t stored = 0;
    std::memcpy(&stored, blob->data(), sizeof stored);
    // Whole days only: 90000 s gives 1.
    return (pro::Clock::now() - stored) / kSecondsPerDay;
}

void GameData::setRateAbsDays() {
    const int64_t now = pro::Clock::now();
    _settings.setBlob("time_rate", &now, sizeof now);
    _settings.flush();
}

bool GameData::isRateClickOk() const { return _settings.getBool("rateok", false); }

void GameData::clickRateOk() { writeBool("rateok", true); }

// --- Listeners.

void GameData::setBoosterListener(int type, std::function<void()> listener) {
    if (type >= 0 && type < BOOSTER_TYPE_COUNT) _boosterListeners[type] = std::move(listener);
}

// Registering reports nothing by itself; the listener first runs at the next change, so a screen
// reads the current value from the field. The coin listener works the same way.
void GameData::setEnergyListener(std::function<void(int)> listener) { _energyListener = std::move(listener); }

void GameData::setCoinListener(std::function<void(int)> listener) { _coinListener = std::move(listener); }
