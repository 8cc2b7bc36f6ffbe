/*
 * Keeps the process-wide sink pointer beside a fallback whose events do nothing, so levels can
 * report without a null test.
 */
#include "level/LevelAnalyticsSink.h"

namespace {

class DroppingAnalyticsSink final : public LevelAnalyticsSink {
public:
    void logLevelUp(int, int, int, int, int, int, const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
    void logLevelEnd(int, int, int, int, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&) override {}
    void logLevelQuit(int, int, int, int, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {}
};

DroppingAnalyticsSink gDroppingSink;
LevelAnalyticsSink* gInstalledSink = nullptr;

}  // namespace

// Chooses on every call, so a newly installed sink serves the next caller, while a reference
// fetched earlier still names the previous one.
LevelAnalyticsSink& getLevelAnalyticsSink() { return gInstalledSink ? *gInstalledSink : gDroppingSink; }

void setLevelAnalyticsSink(LevelAnalyticsSink* sink) { gInstalledSink = sink; }
