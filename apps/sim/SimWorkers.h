// Runs many bot attempts in parallel worker processes. Worker w of J forks from the caller and
// plays the attempts k with k mod J = w, in increasing order, sending one fixed-size result per
// attempt back through its pipe. Each attempt seeds the C library generator itself, so the
// results do not depend on J. A worker that dies, or reports nothing for too long (it is then
// killed), leaves its remaining attempts NOT_RUN with a line that says why; the caller never hangs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/SimStats.h"

struct SimWorkerOptions {
    int jobs = 1;                          // worker processes, 1-64 (at most one per attempt)
    double silenceLimitSeconds = 300.0;    // wall seconds a worker may go without a result
};

inline constexpr int kSimMaxJobs = 64;

// Plays attempt `attempt` (0-based) in the worker process and returns its result.
using SimAttemptFunction = std::function<SimAttemptResult(int attempt)>;

// One result per attempt 0..count-1, in attempt order. Attempts that did not report are
// NOT_RUN; each worker that lost attempts adds one line to `problems`.
std::vector<SimAttemptResult> runAttemptsInWorkers(int count, const SimWorkerOptions& options,
                                                   const SimAttemptFunction& play,
                                                   std::vector<std::string>& problems);
