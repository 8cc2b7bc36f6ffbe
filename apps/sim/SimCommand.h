// The three commands of match3-sim (play, bot, bench) behind one entry point, so that tests run
// them directly: main only forwards its arguments and the standard streams. Output goes to
// `out`, problems to `err` (one line each); the result is the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kSimExitOk = 0;
inline constexpr int kSimExitIncomplete = 1;  // an attempt was stuck, could not be run or broke an invariant
inline constexpr int kSimExitUsage = 2;       // wrong command line, bad moves or a bad level file

// Runs the command given by the arguments after the program name; returns the exit status.
// `in` is read for a file named "-".
int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
