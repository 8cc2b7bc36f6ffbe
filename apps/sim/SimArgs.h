// The command line of match3-sim: which command, the level file and every option, checked by
// CLI11 (numbers in range, known words, no option twice, no stray argument, `--` ends the
// options). A bad command line is a false result with one message; nothing here reads files or
// runs the game.
#pragma once

#include <string>
#include <vector>

#include "sim/SimMove.h"

enum class SimCommandKind { HELP, VERSION, PLAY, BOT, BENCH, SOAK, REPORT, SHOW };
enum class SimPolicy { HINT, RANDOM };

const char* simPolicyName(SimPolicy policy);  // "hint", "random"

struct SimArgs {
    SimCommandKind command = SimCommandKind::HELP;
    std::string levelFile;         // "-": standard input
    unsigned seed = 1;             // --seed; attempt k of a bot run uses seed + k
    std::string movesText;         // play: --moves
    std::string movesFile;         // play: --moves-file ("-": standard input)
    int runs = 200;                // bot: --runs
    int jobs = 1;                  // bot: --jobs; parseSimArgs makes the default one per core
    SimPolicy policy = SimPolicy::HINT;  // bot: --policy
    bool json = false;             // bot, bench: --json
    int benchMoves = 200;          // bench: --moves
    bool processes = false;        // bot, report: --processes, worker processes instead of threads
    double silenceLimitSeconds = 300.0;  // bot: --worker-timeout, wall seconds a worker process goes without a result
    bool check = false;            // play, bot, bench: --check, the board's invariants after each move
    std::string helpText;          // HELP: the help of the command asked about
    std::vector<std::string> levelFiles;  // soak, report: level files and folders of them
    double soakSeconds = 60.0;     // soak: --seconds, wall time after which no new round starts
    std::string soakOut = "soak-failures";  // soak: --out, folder for the levels that failed
    std::string attemptsFile;      // bot: --attempts, one JSON line per attempt ("": none)
    std::string reportOut = "report";  // report: --out, the folder the report is written to
    bool plots = true;             // report: false with --no-plots (no plot script is run)
    bool color = false;            // show: colours in the picture (set when stdout is a terminal)
    std::string pngFile;           // show: --png, the board drawn by the game's own renderer ("": none)
};

inline constexpr int kSimMaxRuns = 1000000;
inline constexpr int kSimMaxJobs = 64;
inline constexpr int kSimMaxBenchMoves = 10000000;

// Parses the arguments after the program name. False with `error` set on a bad command line.
bool parseSimArgs(const std::vector<std::string>& args, SimArgs& out, std::string& error);

// The usage text printed by --help and after a usage error.
const char* simUsage();
