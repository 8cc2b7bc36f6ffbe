// The counters an attempt at a level keeps for analytics: play time, extra moves, boosters
// used, special pieces created and fired, targets left; and the comma-separated texts the
// end-of-attempt reports carry. Nothing here affects play. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "level/CandyType.h"

struct LevelStatistics {
    // Slots of generateElems (pieces created).
    static constexpr int GENERATED_LINE = 0;
    static constexpr int GENERATED_BOMB = 1;
    static constexpr int GENERATED_RAINBOW = 2;
    static constexpr int GENERATED_PLANE = 3;
    // Slots of activeElems (pieces fired); slot 3 stays 0, planes come last.
    static constexpr int ACTIVE_LINE = 0;
    static constexpr int ACTIVE_BOMB = 1;
    static constexpr int ACTIVE_RAINBOW = 2;
    static constexpr int ACTIVE_PLANE = 4;

    int32_t useMove = 0;            // sent as the used-move count; nothing changes it
    int32_t remainTargets[4] = {};  // pieces still needed per target, in target order
    int32_t addMove = 0;            // extra moves granted after running out
    int32_t startBooster[3] = {};   // uses of start items, booster types 1..3
    int32_t levelBooster[4] = {};   // uses of in-game boosters, booster types 4..7
    int32_t generateElems[5] = {};  // created: line, bomb, rainbow, plane, (always 0)
    int32_t activeElems[5] = {};    // fired: line, bomb, rainbow, (always 0), plane
    int32_t playTime = 0;           // seconds played in this attempt
    int64_t lastTime = 0;           // Unix seconds from which the next interval is counted

    // Zeroes every counter, sets remainTargets from the level file's target counts (4 slots,
    // 0 for slots without a target) and starts counting time at `nowSeconds`.
    void reset(const int32_t targetCounts[4], int64_t nowSeconds);

    // Booster types 1..3 count as start items, 4..7 as in-game boosters; others are ignored.
    void countBooster(int boosterType);

    // remainTargets[index] = remaining, for index 0..3; other indexes are ignored.
    void setRemainTarget(int index, int remaining);

    // Counts a created special piece by its type (line pieces, bomb, rainbow, plane); other
    // types are not counted.
    void countGeneratedElem(CandyType type);

    // activeElems[slot] + 1 (see the ACTIVE_* slots); slots outside 0..4 are ignored.
    void countActiveElem(int slot);

    // With addElapsed, adds the seconds since lastTime to playTime; then lastTime = nowSeconds.
    void setTime(int64_t nowSeconds, bool addElapsed);

    // Adds the seconds since lastTime to playTime and keeps lastTime (the reports do this).
    void addElapsedTime(int64_t nowSeconds);

    // The first `targetCount` (0..4) remaining counts, e.g. "6,5"; "" without targets.
    std::string remainTargetsText(int targetCount) const;
    std::string startBoosterText() const;   // "a,b,c"
    std::string levelBoosterText() const;   // "a,b,c,d,e"; e, which the level has no value for, is 0
    std::string generateElemsText() const;  // five counts
    std::string activeElemsText() const;    // five counts
};
