// The simulator's JSON output: one line per state of a played level (the `play` command), and
// one object with the statistics of many attempts (`bot --json`), one with the bench figures. Writing only; the texts are
// compact JSON without a trailing new line.
#pragma once

#include <string>

#include "sim/SimBot.h"
#include "sim/SimSnapshot.h"
#include "sim/SimStats.h"

// {"move":k,"accepted":b,"moves_left":n,"score":s,"state":"...","targets":[{"code":c,
// "remaining":r}],"board":i,"cells":[10 rows of 9: null, or {"main":[type,color,extra] or null,
// "bottom":[type,extra] or null,"ground":[type,extra] or null,"tops":[[type,extra],...]}]};
// "accepted" only when the snapshot has it, "bonus_coins" (after "state") only when set.
std::string simSnapshotJson(const SimSnapshot& snapshot);

// The bot statistics with the level file and the command's settings.
struct SimBotRunInfo {
    std::string levelFile;
    std::string policy;
    unsigned seed = 0;
    int jobs = 1;
    bool check = false;  // --check: breaches are counted
    bool timed = false;  // a timed level: what is left on wins counts seconds, not moves
};
std::string simBotReportJson(const SimBotReport& report, const SimBotRunInfo& info);

// The bench figures with the level file.
std::string simBenchReportJson(const SimBenchReport& report, const std::string& levelFile);
