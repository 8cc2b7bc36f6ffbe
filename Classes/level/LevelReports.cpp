// The play statistics of a level attempt and the end-of-attempt reports built from them.
#include "level/Level.h"
#include "level/LevelAnalyticsSink.h"
#include "pro/GameState.h"
#include "pro/Clock.h"

// Unused slots stay 0: two targets of 20 and 12 give 20, 12, 0, 0. LevelStatistics::reset reads
// four counts, so kMaxLevelTargets must not drop below 4.
void Level::init_statistic() {
    int32_t counts[kMaxLevelTargets] = {};
    for (int i = 0; i < targetCount && i < kMaxLevelTargets; ++i) counts[i] = targetInfos[i].count;
    statistics.reset(counts, pro::Clock::now());
}

void Level::set_Booster(int boosterType) { statistics.countBooster(boosterType); }

void Level::set_remainTarget(int targetIndex, int count) { statistics.setRemainTarget(targetIndex, count); }

void Level::set_specialElem(CandyType type) {
    // Bonus time turns moves into line pieces by the dozen; they are not the player's doing.
    if (GameState::_isBonusTime) return;
    statistics.countGeneratedElem(type);
}

// Passing false leaves the interval out of the play time: after set_time(100, true), a call
// set_time(160, false) drops those 60 seconds and counting resumes from 160.
void Level::set_time(int64_t nowSeconds, bool addElapsed) { statistics.setTime(nowSeconds, addElapsed); }

std::string Level::get_remainTargets() const { return statistics.remainTargetsText(targetCount); }

std::string Level::get_startBooster() const { return statistics.startBoosterText(); }

std::string Level::get_levelBooster() const { return statistics.levelBoosterText(); }

std::string Level::get_generateElems() const { return statistics.generateElemsText(); }

std::string Level::get_activeElems() const { return statistics.activeElemsText(); }

// The elapsed time is added first because the report carries playTime. lastTime does not move, so
// a further report without a set_time or init_statistic in between would add the same interval
// again.
void Level::Level_Up() {
    statistics.addElapsedTime(pro::Clock::now());
    if (isChallenge) return;  // challenge play is timed but not reported
    getLevelAnalyticsSink().logLevelUp(getIndex(), statistics.playTime, score, statistics.addMove, remaining,
                                       statistics.useMove, get_startBooster(), get_levelBooster(),
                                       get_generateElems(), get_activeElems());
}

// isEnded must have its final value before this call, as it chooses between the end and the quit
// report; both carry the same values. Challenge play returns after the time was added.
void Level::Level_end() {
    statistics.addElapsedTime(pro::Clock::now());
    if (isChallenge) return;
    LevelAnalyticsSink& sink = getLevelAnalyticsSink();
    if (isEnded) {
        sink.logLevelEnd(getIndex(), statistics.playTime, score, statistics.addMove, get_remainTargets(),
                         get_startBooster(), get_levelBooster(), get_generateElems(), get_activeElems());
    } else {
        sink.logLevelQuit(getIndex(), statistics.playTime, score, statistics.addMove, get_remainTargets(),
                          get_startBooster(), get_levelBooster(), get_generateElems(), get_activeElems());
    }
}
