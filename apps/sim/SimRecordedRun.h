// Many bot attempts at one level on threads (or in worker processes), each coming back as its
// full record (the attempt's JSON line, which a worker process sends as its note), and the lines
// a designer needs on stderr for the attempts that went wrong: the replay command of each stuck
// or broken attempt, and of each attempt that did not report, the command that plays it again.
#pragma once

#include <string>
#include <vector>

#include "sim/SimArgs.h"
#include "sim/SimAttempt.h"
#include "sim/SimLevelFile.h"
#include "sim/SimStats.h"

class SimProgress;

struct SimRunSettings {
    int runs = 200;
    unsigned seed = 1;                 // attempt k plays with seed + k
    SimPolicy policy = SimPolicy::HINT;
    int jobs = 1;                      // threads, or worker processes
    bool processes = false;            // worker processes: a crash costs only its worker's attempts
    double silenceLimitSeconds = 300.0;  // of a worker process
    bool check = false;
};

struct SimRecordedRun {
    std::vector<SimAttemptRecord> records;  // one per attempt, in attempt order
    std::vector<SimAttemptResult> results;  // the same attempts in the statistics' form
    std::vector<std::string> problems;      // why attempts did not run, one line each
    double wallSeconds = 0.0;
};

// Plays the attempts; `progress` (may be null) hears how many are done.
SimRecordedRun runRecordedAttempts(const SimLevelFile& file, const SimRunSettings& settings, SimProgress* progress);

// For a stuck, broken or not-run attempt: what happened and the command that replays it;
// empty for the others.
std::string describeAttemptTrouble(const std::string& levelFile, const SimAttemptRecord& record, bool checked);
