// `match3-sim report`: plays every level of the folders and files given, and writes the report
// (report.json, levels.csv, the attempts of each level and, through the plot script, index.html
// with its plots) to a fresh folder beside --out, which replaces the old report only once the
// new one is complete. A level the checker refuses is reported as refused and the others go on.
#pragma once

#include <iosfwd>

#include "sim/SimArgs.h"

// The exit status: 0 all played, 1 some level refused or some attempt stuck or not run (the
// report is still written), 2 nothing to play, a bad output folder, or the report not written.
int runSimReport(const SimArgs& args, std::ostream& out, std::ostream& err);
