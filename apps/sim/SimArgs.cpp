/*
 * Turns the words after the program name into a filled SimArgs by describing six subcommands to
 * CLI11 and letting it write option values straight into a local copy. Before parsing, the first
 * word is checked, so that an unknown command gets a message of its own. After parsing, the
 * command and policy words become enum values, and the rules CLI11 was not given are tested: a
 * command is there, a single level file is there, and standard input is not claimed twice. The
 * caller's struct is assigned only when the result is true, so after a failure it still holds what
 * it held before.
 */
#include "sim/SimArgs.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include <CLI/CLI.hpp>

namespace {

// Kept by hand next to the option definitions in parseSimArgs, and nothing compares the two. A
// changed default or option name must be edited in both places.
constexpr const char* kUsage =
    "usage:\n"
    "  match3-sim play LEVELFILE [--seed N] [--moves \"R,C,DIR R,C,DIR ...\" | --moves-file F] [--check]\n"
    "      Plays the moves (DIR: up, down, left, right, or tap for a double tap) and prints one\n"
    "      JSON line at the start and one after each move.\n"
    "  match3-sim bot LEVELFILE [--runs N] [--seed S] [--jobs J] [--policy hint|random] [--json]\n"
    "                 [--processes [--worker-timeout SECONDS]] [--check] [--attempts FILE.jsonl]\n"
    "      Plays N attempts (200; attempt k with seed S + k) on J threads (one per core) and prints\n"
    "      the win rate, moves left on wins, stars, mean score, stuck attempts and the time spent.\n"
    "      --processes plays them in J worker processes instead, so that a crash costs only the\n"
    "      attempts of its worker; one that sends no result for --worker-timeout seconds (300) is\n"
    "      stopped. --attempts writes one JSON line per attempt, with the moves that replay it.\n"
    "  match3-sim report LEVELFILE|DIR... [--runs N] [--seed S] [--jobs J] [--policy hint|random]\n"
    "                 [--out DIR] [--no-plots] [--processes [--worker-timeout SECONDS]]\n"
    "      Plays N attempts (200) at every level and writes report.json, levels.csv and index.html\n"
    "      (with plots) to DIR (report); an old report there is replaced once the new one is done.\n"
    "  match3-sim show LEVELFILE [--seed N] [--moves \"...\" | --moves-file F]\n"
    "      Prints the board after the moves as a text picture (in colour on a terminal).\n"
    "  match3-sim bench LEVELFILE [--moves N] [--seed S] [--json] [--check]\n"
    "      Plays N moves (200) with the hint bot in one process and prints moves per second,\n"
    "      frames per move and game seconds per move.\n"
    "  match3-sim soak LEVELFILE|DIR... [--seconds S] [--seed N] [--jobs J] [--out DIR]\n"
    "                 [--worker-timeout SECONDS]\n"
    "      Plays seeded mutations of the levels with the random bot under --check for S seconds\n"
    "      (60) and fails on any breach, stuck board, crash or hang; failing levels go to DIR.\n"
    "  LEVELFILE or F may be - for standard input; -- ends the options. --check verifies the\n"
    "  board's invariants after every settled move and stops at the first breach with a\n"
    "  play command line that replays it. Each command takes -h/--help; --version.\n"
    "exit status: 0 done, 1 some attempt was stuck, could not be run or broke an invariant,\n"
    "2 wrong usage or a level file that cannot be read or loaded\n";

// A number of seconds above 0 and at most one day; CLI11's range check lets NaN through.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        // strtod stops at the first character it cannot use, so the end pointer must reach the end
        // of the text: "5s" stops at the s and is refused.
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The finite test is what refuses "nan" and "inf", which strtod reads without complaint;
        // NaN would slip through both comparisons. 0 is refused and 86400 is still accepted.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0 ||
            value > 86400.0) {
            // CLI11 takes a returned text as the reason for refusal and an empty one as
            // acceptance.
            return "\"" + text + "\" is not a number of seconds above 0 and at most 86400";
        }
        return "";
    },
    "SECONDS");

// In SimArgs an empty name means that the option was not given, so an empty word on the command
// line has to be refused here or it would pass for an absent option.
const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? std::string("the name is empty") : ""; },
                               "");

// The default is held to the range --jobs itself accepts: 128 cores give 64 jobs.
int defaultJobs() {
    // The standard lets this return 0 when the number of cores is unknown; that counts as one
    // core.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores == 0 ? 1 : cores), 1, kSimMaxJobs);
}

// Must list the same words as the add_subcommand calls below. A command added only there would be
// turned away as unknown before CLI11 sees it.
bool isCommand(const std::string& word) {
    return word == "play" || word == "bot" || word == "bench" || word == "soak" || word == "report" || word == "show";
}

}  // namespace

// The words are the ones --policy accepts, so a name from here can be put back on a command line.
// A value other than RANDOM reads as "hint".
const char* simPolicyName(SimPolicy policy) { return policy == SimPolicy::RANDOM ? "random" : "hint"; }

// The text is a constant of the program: it stays valid throughout and the caller must not free
// it.
const char* simUsage() { return kUsage; }

// On false, `error` holds the message and `out` is untouched. On true, `command` tells which of
// the other fields matter; HELP and VERSION also come back as true, since they are valid requests.
bool parseSimArgs(const std::vector<std::string>& args, SimArgs& out, std::string& error) {
    SimArgs parsed;
    // Set before the options are declared, so that a --jobs on the command line overwrites it.
    parsed.jobs = defaultJobs();
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    // The one word the library would only call "not expected": say what the commands are.
    if (!isCommand(args[0]) && args[0] != "help" && (args[0].empty() || args[0][0] != '-')) {
        // An empty first word lands here too and is shown as "". Words that start with a dash go
        // on to CLI11, which knows --help and --version.
        error = "unknown command \"" + args[0] + "\" (play, bot, bench, soak, report or show)";
        return false;
    }

    // The options below keep references to `parsed`, `policy` and `noPlots`, and the values arrive
    // during app.parse. These variables must therefore outlive the parse and must not be moved.
    CLI::App app{"match3-sim: plays levels headless, move by move or with bots", "match3-sim"};
    app.set_version_flag("--version", MATCH3_TOOLS_VERSION);
    // No command at all is allowed at this stage, so that the test after parsing can answer it
    // with the same message as an empty command line. At most one command also means that several
    // subcommands can share a field of `parsed` without overwriting each other.
    app.require_subcommand(0, 1);
    CLI::App* play = app.add_subcommand("play", "play moves and print the board as JSON after each");
    CLI::App* bot = app.add_subcommand("bot", "play many seeded attempts with a bot and report the statistics");
    CLI::App* bench = app.add_subcommand("bench", "measure how fast moves are played");
    for (CLI::App* command : {play, bot, bench}) {
        // The level file is checked after parsing, so that its absence has a plain message.
        command->add_option("LEVELFILE", parsed.levelFile, "the level file, or - for standard input")
            ->check(kNotEmpty);
        command->add_option("--seed", parsed.seed, "seed of the attempt (bot: of attempt 0)")
            ->check(CLI::Range(0u, 4294967295u));
        // Without the override ban CLI11 would accept a value on the flag, such as --check=false.
        command->add_flag("--check", parsed.check, "verify the board's invariants after every settled move")
            ->disable_flag_override();
    }
    CLI::App* show = app.add_subcommand("show", "print the board after some moves as a text picture");
    show->add_option("LEVELFILE", parsed.levelFile, "the level file, or - for standard input")->check(kNotEmpty);
    show->add_option("--seed", parsed.seed, "seed of the attempt")->check(CLI::Range(0u, 4294967295u));
    show->add_option("--png", parsed.pngFile, "also draw the board with the game's renderer into this PNG file")
        ->check(kNotEmpty);
    for (CLI::App* command : {play, show}) {
        // The two sources of moves exclude each other, so at most one of movesText and movesFile
        // is set after a successful parse.
        CLI::Option* moves = command->add_option("--moves", parsed.movesText, "moves \"R,C,DIR ...\"");
        command->add_option("--moves-file", parsed.movesFile, "file of moves, or - for standard input")
            ->check(kNotEmpty)
            ->excludes(moves);
    }
    bot->add_option("--runs", parsed.runs, "attempts to play")->check(CLI::Range(1, kSimMaxRuns))->capture_default_str();
    bot->add_option("--jobs", parsed.jobs, "threads, or worker processes (default: one per core)")
        ->check(CLI::Range(1, kSimMaxJobs));
    // Bound as a word and translated to SimPolicy after the parse. It starts as "hint", so leaving
    // the option out gives the hint bot; bot and report share the variable.
    std::string policy = "hint";
    bot->add_option("--policy", policy, "hint or random")->check(CLI::IsMember({"hint", "random"}));
    bot->add_option("--worker-timeout", parsed.silenceLimitSeconds, "wall seconds a worker may go without a result")
        ->check(kSeconds);
    bot->add_option("--attempts", parsed.attemptsFile, "file for one JSON line per attempt")->check(kNotEmpty);
    CLI::App* report = app.add_subcommand("report", "play every level of a catalogue and write a report with plots");
    // Fills the list levelFiles, not levelFile. Being required, its absence is reported by CLI11
    // during the parse, unlike that of the single level file.
    report->add_option("LEVELFILE", parsed.levelFiles, "level files, or folders of numbered level files")->required();
    report->add_option("--runs", parsed.runs, "attempts per level")->check(CLI::Range(1, kSimMaxRuns));
    report->add_option("--seed", parsed.seed, "seed of attempt 0 of each level")->check(CLI::Range(0u, 4294967295u));
    report->add_option("--jobs", parsed.jobs, "threads, or worker processes (default: one per core)")
        ->check(CLI::Range(1, kSimMaxJobs));
    report->add_option("--policy", policy, "hint or random")->check(CLI::IsMember({"hint", "random"}));
    report->add_option("--out", parsed.reportOut, "folder of the report")->check(kNotEmpty);
    // Holds the flag in its negative form; `plots` is set to its opposite after the parse.
    bool noPlots = false;
    report->add_flag("--no-plots", noPlots, "write no plots (no plot script is run)")
        ->disable_flag_override();
    report->add_option("--worker-timeout", parsed.silenceLimitSeconds, "wall seconds a worker may go without a result")
        ->check(kSeconds);
    for (CLI::App* command : {bot, report}) {
        command->add_flag("--processes", parsed.processes, "play the attempts in worker processes, not threads")
            ->disable_flag_override();
    }
    for (CLI::App* command : {bot, bench}) {
        command->add_flag("--json", parsed.json, "one JSON object instead of text")->disable_flag_override();
    }
    // Has neither --processes nor --check, because its jobs are worker processes in any case and
    // the invariant check is part of what it does.
    CLI::App* soak = app.add_subcommand("soak", "play seeded mutations of levels under the invariant check");
    soak->add_option("LEVELFILE", parsed.levelFiles, "level files, or folders of numbered level files")->required();
    soak->add_option("--seconds", parsed.soakSeconds, "wall seconds after which no new round starts")
        ->check(kSeconds);
    soak->add_option("--seed", parsed.seed, "seed of the first mutation")->check(CLI::Range(0u, 4294967295u));
    soak->add_option("--jobs", parsed.jobs, "worker processes (default: one per core)")
        ->check(CLI::Range(1, kSimMaxJobs));
    soak->add_option("--out", parsed.soakOut, "folder for the levels that failed")->check(kNotEmpty);
    soak->add_option("--worker-timeout", parsed.silenceLimitSeconds, "wall seconds a worker may go without a result")
        ->check(kSeconds);
    // Same option name as for play and show but another meaning: here it is a count that goes to
    // benchMoves, there a text of moves.
    bench->add_option("--moves", parsed.benchMoves, "moves to play")->check(CLI::Range(1, kSimMaxBenchMoves));

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    // The last element is the first word typed, so `help bot` is parsed as `--help bot`. The
    // vector cannot be empty here, since an empty command line has already returned.
    if (reversed.back() == "help") reversed.back() = "--help";
    try {
        // CLI11 reports help and version requests as exceptions derived from ParseError, so their
        // handlers must stand before the general one or they would end as errors.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.command = SimCommandKind::HELP;
        // After the parse CLI11 passes this call on to the chosen subcommand, so `bot --help`
        // yields the help of bot and not the general one.
        parsed.helpText = app.help();
        out = parsed;
        return true;
    } catch (const CLI::CallForVersion&) {
        parsed.command = SimCommandKind::VERSION;
        out = parsed;
        return true;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    if (app.get_subcommands().empty()) {
        error = "no command given";
        return false;
    }
    parsed.policy = policy == "random" ? SimPolicy::RANDOM : SimPolicy::HINT;
    parsed.plots = !noPlots;
    const std::string name = app.get_subcommands().front()->get_name();
    // The last branch takes whatever name is left, which is soak as long as the five others are
    // listed. A new command needs its own branch or it would run as soak.
    parsed.command = name == "play"     ? SimCommandKind::PLAY
                     : name == "bot"    ? SimCommandKind::BOT
                     : name == "bench"  ? SimCommandKind::BENCH
                     : name == "report" ? SimCommandKind::REPORT
                     : name == "show"   ? SimCommandKind::SHOW
                                        : SimCommandKind::SOAK;
    // These two leave levelFile empty and have their list checked already, so the test for a
    // single level file below would refuse them wrongly.
    if (parsed.command == SimCommandKind::SOAK || parsed.command == SimCommandKind::REPORT) {
        out = parsed;
        return true;
    }
    if (parsed.levelFile.empty()) {
        error = name + " needs a level file";
        return false;
    }
    // Standard input can be read through only once. Only play and show have --moves-file, so for
    // bot and bench movesFile is empty and this never applies.
    if (parsed.levelFile == "-" && parsed.movesFile == "-") {
        error = "the level file and the move file cannot both be standard input";
        return false;
    }
    out = parsed;
    return true;
}
