// The soak run (`match3-sim soak`): seeded mutations of given levels played by the random bot
// under the invariant check, in worker processes, until a time budget is spent. Any breach, a
// stuck board, a worker that crashes or hangs is a failure: its mutated level is written to
// the output folder and reported with the command that replays it. So is an attempt whose
// resident size (under AddressSanitizer: heap in use) rose by more than 16 MiB at its peak, and
// a worker whose memory grew over the many attempts it plays one after the other in the last
// round (the second half of the time).
// Reproducible from the levels and the seed; the time budget only decides how many attempts run.
#pragma once

#include <iosfwd>

#include "sim/SimArgs.h"

// Runs the soak described by `args` (levelFiles, seed, jobs, soakSeconds, soakOut). Returns
// the exit status: 0 when nothing failed, 1 when something did, 2 when no level could be read.
int runSimSoak(const SimArgs& args, std::ostream& out, std::ostream& err);
