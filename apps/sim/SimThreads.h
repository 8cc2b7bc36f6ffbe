// Runs many attempts on threads of this process. Each thread gets a director and a piece factory
// of its own for as long as it runs (everything else an attempt touches is its own or per
// thread), then takes the next attempt not yet taken until none is left; each attempt seeds its
// own generators, so the results do not depend on the number of threads or on which thread
// played which attempt. An attempt that throws is left NOT_RUN with a line that says so; a crash
// takes the whole process, so runs that must survive one use worker processes (SimWorkers.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/SimStats.h"
#include "sim/SimWorkers.h"

// One result per attempt 0..count-1, in attempt order, on `jobs` threads (1-64, at most one per
// attempt). `notes` gets each attempt's note (at most kSimMaxNoteBytes); `onProgress`, when
// set, hears on the calling thread the number of attempts done so far as they end.
std::vector<SimAttemptResult> runAttemptsOnThreads(int count, int jobs, const SimAttemptNoteFunction& play,
                                                   std::vector<std::string>& problems,
                                                   std::vector<std::string>& notes,
                                                   const std::function<void(int done)>& onProgress = {});
