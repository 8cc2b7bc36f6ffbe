// Where a level's end-of-attempt reports go: the three analytics events a level sends when it
// is won, ended or quit. The host bridge installs the sink that forwards them to the host's
// analytics; until then (and in tests that install nothing) the events are dropped.
#pragma once

#include <string>

class LevelAnalyticsSink {
public:
    virtual ~LevelAnalyticsSink() = default;

    // A won attempt. timeMillis carries the play time in whole seconds (the field keeps its
    // historical name); the four texts are comma-separated counters.
    virtual void logLevelUp(int levelId, int timeMillis, int score, int addMove, int remainMove, int useMove,
                            const std::string& startBooster, const std::string& levelBooster,
                            const std::string& generateElems, const std::string& activeElems) = 0;

    // An attempt lost for good (the failed flag was set).
    virtual void logLevelEnd(int levelId, int timeMillis, int score, int addMove, const std::string& remainTargets,
                             const std::string& startBooster, const std::string& levelBooster,
                             const std::string& generateElems, const std::string& activeElems) = 0;

    // An attempt the player left without losing it.
    virtual void logLevelQuit(int levelId, int timeMillis, int score, int addMove, const std::string& remainTargets,
                              const std::string& startBooster, const std::string& levelBooster,
                              const std::string& generateElems, const std::string& activeElems) = 0;
};

// The sink every level reports to; never null (a sink that drops everything when none is set).
LevelAnalyticsSink& getLevelAnalyticsSink();

// Installs the process-wide sink, not owned; null restores the dropping sink.
void setLevelAnalyticsSink(LevelAnalyticsSink* sink);
