/*
 * Keeps the counters of one attempt in small fixed arrays and turns them into comma-separated
 * text. reset() starts an attempt, the counting methods drop numbers outside their slots, and the
 * text methods only read. Time runs from lastTime, which reset() and setTime() move but
 * addElapsedTime() does not.
 */
#include "level/LevelStatistics.h"

namespace {

std::string joinCounts(const int32_t* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Seconds from `from` to `to`, taken on the low 32 bits of both times (so a difference is
// well defined whatever the width of the clock).
int32_t lowBitsDifference(int64_t to, int64_t from) {
    // Unsigned subtraction wraps where a signed one would overflow: from 4294967295 to 4294967296
    // the low halves are 0xFFFFFFFF and 0, and the result is 1.
    return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

}  // namespace

void LevelStatistics::reset(const int32_t targetCounts[4], int64_t nowSeconds) {
    *this = LevelStatistics();
    // Has to follow the assignment above, which clears the targets too.
    for (int i = 0; i < 4; ++i) remainTargets[i] = targetCounts[i];
    lastTime = nowSeconds;
}

void LevelStatistics::countBooster(int boosterType) {
    if (boosterType >= 1 && boosterType <= 3) {
        // Types start at 1 and slots at 0, so type 3 lands in slot 2.
        ++startBooster[boosterType - 1];
    } else if (boosterType >= 4 && boosterType <= 7) {
        ++levelBooster[boosterType - 4];
    }
}

void LevelStatistics::setRemainTarget(int index, int remaining) {
    if (index >= 0 && index < 4) remainTargets[index] = remaining;
}

void LevelStatistics::countGeneratedElem(CandyType type) {
    switch (type) {
    // Both directions share one slot, so the text does not tell them apart.
    case CandyType::HORIZONTAL:
    case CandyType::VERTICAL: ++generateElems[GENERATED_LINE]; break;
    case CandyType::BOMB: ++generateElems[GENERATED_BOMB]; break;
    case CandyType::RAINBOW: ++generateElems[GENERATED_RAINBOW]; break;
    case CandyType::PLANE: ++generateElems[GENERATED_PLANE]; break;
    default: break;
    }
}

void LevelStatistics::countActiveElem(int slot) {
    if (slot >= 0 && slot < 5) ++activeElems[slot];
}

void LevelStatistics::setTime(int64_t nowSeconds, bool addElapsed) {
    // Must come before lastTime moves, or the interval would be 0.
    if (addElapsed) addElapsedTime(nowSeconds);
    lastTime = nowSeconds;
}

void LevelStatistics::addElapsedTime(int64_t nowSeconds) {
    // Wrapping add: a clock set far off must not make the counter overflow.
    playTime = static_cast<int32_t>(static_cast<uint32_t>(playTime) +
                                    static_cast<uint32_t>(lowBitsDifference(nowSeconds, lastTime)));
}

std::string LevelStatistics::remainTargetsText(int targetCount) const {
    // Keeps joinCounts inside the four slots whatever the caller passes.
    if (targetCount < 0) targetCount = 0;
    if (targetCount > 4) targetCount = 4;
    return joinCounts(remainTargets, targetCount);
}

std::string LevelStatistics::startBoosterText() const { return joinCounts(startBooster, 3); }

std::string LevelStatistics::levelBoosterText() const {
    const int32_t fields[5] = {levelBooster[0], levelBooster[1], levelBooster[2], levelBooster[3], 0};
    return joinCounts(fields, 5);
}

std::string LevelStatistics::generateElemsText() const { return joinCounts(generateElems, 5); }

std::string LevelStatistics::activeElemsText() const { return joinCounts(activeElems, 5); }
