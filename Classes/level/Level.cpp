// Loading, resetting, moves, score and targets of a level attempt.
#include "level/Level.h"

#include <algorithm>
#include <cstdio>

#include "level/LevelFileLimits.h"
#include "pro/AssetText.h"
#include "pro/Clock.h"

namespace {

constexpr int kDropTargetVariant1 = 11;  // target code collecting drops of variant 1
constexpr int kDropTargetVariant2 = 12;  // target code collecting drops of variant 2

}  // namespace

// --- Loading and resetting -----------------------------------------------------------------

bool Level::init(int levelIndex, const rapidjson::Value&) {
    return loadLevelFile("level/%d.txt", levelIndex, false);
}

bool Level::initChallenge(int levelIndex) { return loadLevelFile("level2/%d.txt", levelIndex, true); }

// The pattern serves as the snprintf format, so it must hold exactly one %d. Both callers pass
// such a literal, and 64 bytes are enough for either one with any int.
bool Level::loadLevelFile(const char* pathPattern, int levelIndex, bool challenge) {
    char path[64];
    std::snprintf(path, sizeof path, pathPattern, levelIndex);
    std::string text;
    const bool read = pro::readAssetText(path, text);
    // An unreadable file still leaves a usable (empty) level behind; the caller decides.
    return initWithLevelText(levelIndex, read ? std::string_view(text) : std::string_view(), challenge) && read;
}

// Empty text counts as a failed load without being parsed. The steps after parsing run on failure
// too, so the attempt state matches whatever level data the object holds.
bool Level::initWithLevelText(int levelIndex, std::string_view text, bool challenge) {
    index = levelIndex;
    isChallenge = challenge;
    // reset() does not touch the streak row, so it is cleared on loading, while a retry through
    // reset() keeps it.
    streakItemLevel = 0;
    const bool loaded = !text.empty() && initWithText(text);
    clearItemFlags();
    reset();
    return loaded;
}

void Level::initWithLevelInfo(int levelIndex, const LevelInfo& info, bool challenge) {
    index = levelIndex;
    isChallenge = challenge;
    streakItemLevel = 0;
    // The data must be copied before reset(), which takes the moves, targets and pending drops
    // from it.
    copyFrom(info);
    clearItemFlags();
    reset();
}

void Level::reset() {
    bonusCoins = 0;
    continueCount = 0;
    isEnded = false;
    forceSuccess = false;
    remaining = getStartRemaining();
    addedMoves = 0;
    score = 0;
    // Runs over every slot, not just targetCount, so that slots filled by an earlier level with
    // more targets go back to zero.
    for (int i = 0; i < kMaxLevelTargets; ++i) {
        const bool taken = i < targetCount;
        targets[i].code = taken ? targetInfos[i].code : 0;
        targets[i].remaining = taken ? targetInfos[i].count : 0;
        // Reservations start from the full count: unreserved tracks pieces still to be promised,
        // remaining those still to be collected.
        targets[i].unreserved = targets[i].remaining;
        targets[i].added = 0;
    }
    // Nothing is notified about the new values, and listeners must be attached again after each
    // reset().
    onTargetChanged = nullptr;
    onScoreChanged = nullptr;
    onMovesChanged = nullptr;
    itemFlags[3] = false;
    dropBudget = 1;
    resetPendingDrops();
    init_statistic();
}

// Queues one drop per piece that the drop targets ask for, so a target with code 12 and count 3
// adds three drops of variant 2. It reads the file's counts, not the running targets, so calling
// it again rebuilds the full list.
void Level::resetPendingDrops() {
    pendingKinds.clear();
    for (int i = 0; i < targetCount && i < kMaxLevelTargets; ++i) {
        const int code = targetInfos[i].code;
        if (code != kDropTargetVariant1 && code != kDropTargetVariant2) continue;
        const CandyKind drop{CandyType::DROP, CandyColor::NONE, code == kDropTargetVariant1 ? 1 : 2, 0};
        // The reader bounds target counts; a level built by hand is bounded here the same way.
        const int copies = static_cast<int>(std::min<int64_t>(targetInfos[i].count, LevelFileLimits::kMaxTargetCount));
        for (int k = 0; k < copies; ++k) pendingKinds.add(drop);
    }
}

void Level::clearItemFlags() {
    for (int i = 0; i < 3; ++i) itemFlags[i] = false;
}

// --- Moves and score -----------------------------------------------------------------------

void Level::onNewTurn() {
    // In a time-limited level a turn costs nothing, and at zero neither the count nor the listener
    // is touched.
    if (!usesMoves || remaining <= 0) return;
    --remaining;
    if (onMovesChanged) onMovesChanged(remaining);
}

void Level::onTick() {
    if (usesMoves || remaining <= 0) return;
    --remaining;
    if (onMovesChanged) onMovesChanged(remaining);
}

int Level::decRemainMove(int n) {
    // The clamp keeps remaining from going below zero: with 3 left, n = 5 takes 3, and n = -2
    // takes 0. The listener is called even when nothing was taken.
    const int taken = std::max(0, std::min(remaining, n));
    remaining -= taken;
    if (onMovesChanged) onMovesChanged(remaining);
    return taken;
}

// Seconds and moves share the field remaining, so the same clamp serves both.
int Level::decRemainTime(int n) { return decRemainMove(n); }

void Level::incRemainMove(int n) {
    if (n <= 0) return;
    remaining += n;
    // Counts what was added over the attempt; decRemainMove() does not lower it again.
    addedMoves += n;
    if (onMovesChanged) onMovesChanged(remaining);
}

void Level::addScore(int n) {
    score += n;
    // The listener gets the new total, not the increment.
    if (onScoreChanged) onScoreChanged(score);
}

// Tested from the highest threshold down: with star scores 100, 200 and 300, a score of 250 gives
// 2. If the scores are not ascending, reaching the third still gives 3 stars.
int Level::getStar() const {
    if (score >= starScores[2]) return 3;
    if (score >= starScores[1]) return 2;
    if (score >= starScores[0]) return 1;
    return 0;
}

bool Level::isSuccess() const {
    if (forceSuccess) return true;
    for (int i = 0; i < targetCount; ++i) {
        if (targets[i].remaining > 0) return false;
    }
    return true;
}

// --- Targets -------------------------------------------------------------------------------

int Level::getAcceptableTarget(const CandyKind& kind, bool byRemaining) const {
    for (int i = 0; i < targetCount; ++i) {
        const int left = byRemaining ? targets[i].remaining : targets[i].unreserved;
        if (left > 0 && targets[i].isAcceptable(kind)) return i;
    }
    return -1;
}

int Level::reserveTarget(const CandyKind& kind) {
    for (int i = 0; i < targetCount; ++i) {
        if (targets[i].reserve(kind)) return i;
    }
    return -1;
}

bool Level::isAllTargetsReserved() const {
    for (int i = 0; i < targetCount; ++i) {
        // Looks at promised pieces, not collected ones, so this can be true while isSuccess() is
        // still false.
        if (targets[i].unreserved > 0) return false;
    }
    return true;
}

void Level::onCandyAcquired(const CandyKind& kind) {
    // Only one target counts a piece: the first that still needs it.
    for (int i = 0; i < targetCount; ++i) {
        if (!targets[i].accept(kind)) continue;
        // Reached after a target has accepted the piece, so a drop that no target needs does not
        // raise the budget.
        if (kind.type == CandyType::DROP) ++dropBudget;
        notifyTarget(i);
        return;
    }
}

void Level::addTarget(const CandyKind& kind, int n) {
    if (n <= 0) return;
    // A finished target does not grow again.
    for (int i = 0; i < targetCount; ++i) {
        // A finished target is passed over rather than ending the search, so a later one accepting
        // the same kind can still grow.
        if (targets[i].remaining <= 0 || !targets[i].isAcceptable(kind)) continue;
        targets[i].add(kind, static_cast<unsigned>(n));
        notifyTarget(i);
        return;
    }
}

void Level::addTarget(CandyType type, CandyColor color, int n) { addTarget(CandyKind{type, color, 0, 0}, n); }

int Level::getRemainingTotalTargetCount() const {
    // Summed in 64 bits and capped before narrowing, so several large targets cannot overflow the
    // int result.
    int64_t total = 0;
    for (int i = 0; i < targetCount; ++i) total += std::max(0, targets[i].remaining);
    return static_cast<int>(std::min<int64_t>(total, LevelFileLimits::kMaxInt));
}

void Level::notifyTarget(int targetIndex) {
    if (onTargetChanged) onTargetChanged(targetIndex, targets[targetIndex].remaining);
}

// --- Challenge numbering -------------------------------------------------------------------

bool Level::isBonusLevel(int) { return false; }

bool Level::isChallengeBonusLevel(int challengeLevel) { return challengeLevel > 0 && challengeLevel % 2 == 0; }

int Level::getChallengeIndex() const { return getChallengeIndex(index); }

// Level 8 gives 7 % 8 + 1 = 8, and level 9 starts the next group at 1. For level 0 the remainder
// is -1, which is raised by 8 to 7 and gives 8. Widening first keeps the subtraction from
// overflowing at the smallest int.
int Level::getChallengeIndex(int challengeLevel) {
    // Position 1-8 along the path; the floor modulo keeps it in range for any number.
    const int64_t position = (int64_t{challengeLevel} - 1) % kChallengeGroupSize;
    return static_cast<int>(position < 0 ? position + kChallengeGroupSize : position) + 1;
}
