// The level checker behind `match3-levels`: validates level files and reports, per file, either
// "FILE: ok" with a one-line summary or every problem with its place in the file, plus design
// warnings; `--json` prints one JSON object per file instead. main() only forwards to it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kCheckerOk = 0;       // every file loads
inline constexpr int kCheckerProblem = 1;  // some file cannot be loaded
inline constexpr int kCheckerUsage = 2;    // wrong command line

// Runs the checker on the arguments after the program name: `check [--json] FILE...` or
// `--help`. Returns the exit status.
int runLevelChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
