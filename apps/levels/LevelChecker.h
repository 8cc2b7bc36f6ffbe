// The level checker behind `match3-levels`: validates level files, folders of levels and their
// catalogue ("levels.txt"), and reports per file either "FILE: ok" with a one-line summary or
// every problem with its place ("FILE:LINE:COLUMN: error: path: message"), plus design
// warnings; `--json` prints one JSON object per file instead. main() only forwards to it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kCheckerOk = 0;       // every file loads
inline constexpr int kCheckerProblem = 1;  // some file has an error
inline constexpr int kCheckerUsage = 2;    // wrong command line, or a file that cannot be read

// Runs the checker on the arguments after the program name: `check [--json] FILE|DIR|-...`,
// `--help` or `--version`. `in` is read for the file name "-". Returns the exit status.
int runLevelChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runLevelChecker(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
