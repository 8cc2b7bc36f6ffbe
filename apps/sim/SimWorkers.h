// Runs many bot attempts in parallel worker processes, where a crash or a hang costs only the
// attempts of its worker: the soak, and bot and report with --processes. Worker w of J forks
// from the caller and plays the attempts k with k mod J = w, in increasing order, sending one
// fixed-size result per attempt back through its pipe. Each attempt seeds its own generators,
// so the results do not depend on J. A worker that dies, or reports nothing for too long (it is
// then killed), leaves its remaining attempts NOT_RUN with a line that says why; the caller
// never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/SimArgs.h"
#include "sim/SimStats.h"

struct SimWorkerOptions {
    int jobs = 1;                          // worker processes, 1-64 (at most one per attempt)
    double silenceLimitSeconds = 300.0;    // wall seconds a worker may go without a result
};


// Plays attempt `attempt` (0-based) in the worker process and returns its result.
using SimAttemptFunction = std::function<SimAttemptResult(int attempt)>;
// The same, with a note of text (at most kSimMaxNoteBytes) sent back with the result.
using SimAttemptNoteFunction = std::function<SimAttemptResult(int attempt, std::string& note)>;
inline constexpr uint32_t kSimMaxNoteBytes = 1u << 20;

// One result per attempt 0..count-1, in attempt order. Attempts that did not report are
// NOT_RUN; each worker that lost attempts adds one line to `problems`.
std::vector<SimAttemptResult> runAttemptsInWorkers(int count, const SimWorkerOptions& options,
                                                   const SimAttemptFunction& play,
                                                   std::vector<std::string>& problems);
// With notes: `notes` gets one entry per attempt (empty when it sent none). `onProgress`, when
// set, hears the number of attempts reported so far each time results arrive.
std::vector<SimAttemptResult> runAttemptsInWorkers(int count, const SimWorkerOptions& options,
                                                   const SimAttemptNoteFunction& play,
                                                   std::vector<std::string>& problems,
                                                   std::vector<std::string>& notes,
                                                   const std::function<void(int done)>& onProgress = {});
