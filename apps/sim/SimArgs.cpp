#include "sim/SimArgs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  match3-sim play LEVELFILE [--seed N] [--moves \"R,C,DIR R,C,DIR ...\"] [--moves-file F]\n"
    "      Plays the moves (DIR: up, down, left, right, or tap for a double tap) and prints one\n"
    "      JSON line at the start and one after each move.\n"
    "  match3-sim bot LEVELFILE --runs N [--seed S] [--jobs J] [--policy hint|random] [--json]\n"
    "                 [--worker-timeout SECONDS]\n"
    "      Plays N attempts (attempt k with seed S + k) in J worker processes and prints the\n"
    "      win rate, moves left on wins, stars, mean score, stuck attempts and the time spent.\n"
    "      A worker that sends no result for --worker-timeout seconds (300) is stopped.\n"
    "  match3-sim bench LEVELFILE [--moves N] [--seed S] [--json]\n"
    "      Plays N moves with the hint bot in one process and prints moves per second, frames\n"
    "      per move and game seconds per move.\n"
    "exit status: 0 done, 1 some attempt was stuck or could not be run, 2 wrong usage or a\n"
    "level file that cannot be loaded\n";

bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty() || text.size() > 20) return false;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0 || value > 86400.0) return false;
    out = value;
    return true;
}

// Which options each command takes.
bool optionAllowed(SimCommandKind command, const std::string& name) {
    if (name == "--seed") return true;
    switch (command) {
    case SimCommandKind::PLAY: return name == "--moves" || name == "--moves-file";
    case SimCommandKind::BOT:
        return name == "--runs" || name == "--jobs" || name == "--policy" || name == "--json" ||
               name == "--worker-timeout";
    case SimCommandKind::BENCH: return name == "--moves" || name == "--json";
    case SimCommandKind::HELP: return false;
    }
    return false;
}

const char* commandName(SimCommandKind command) {
    switch (command) {
    case SimCommandKind::PLAY: return "play";
    case SimCommandKind::BOT: return "bot";
    case SimCommandKind::BENCH: return "bench";
    case SimCommandKind::HELP: return "help";
    }
    return "help";
}

}  // namespace

const char* simPolicyName(SimPolicy policy) { return policy == SimPolicy::RANDOM ? "random" : "hint"; }

const char* simUsage() { return kUsage; }

bool parseSimArgs(const std::vector<std::string>& args, SimArgs& out, std::string& error) {
    SimArgs parsed;
    if (args.empty()) {
        error = "no command given";
        return false;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out = parsed;
        return true;
    }
    if (command == "play") {
        parsed.command = SimCommandKind::PLAY;
    } else if (command == "bot") {
        parsed.command = SimCommandKind::BOT;
    } else if (command == "bench") {
        parsed.command = SimCommandKind::BENCH;
    } else {
        error = "unknown command \"" + command + "\" (play, bot or bench)";
        return false;
    }

    std::set<std::string> seen;
    bool haveLevel = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        if (name.rfind("--", 0) != 0) {
            if (haveLevel) {
                error = "unexpected argument \"" + name + "\" (one level file only)";
                return false;
            }
            if (name.empty()) {
                error = "the level file name is empty";
                return false;
            }
            parsed.levelFile = name;
            haveLevel = true;
            continue;
        }
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--help") {
            parsed.command = SimCommandKind::HELP;
            out = parsed;
            return true;
        }
        if (!optionAllowed(parsed.command, name)) {
            error = "unknown option " + name + " for " + commandName(parsed.command);
            return false;
        }
        if (!seen.insert(name).second) {
            error = "option " + name + " given twice";
            return false;
        }
        if (name == "--json") {
            if (hasValue) {
                error = "--json takes no value";
                return false;
            }
            parsed.json = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        long long number = 0;
        if (name == "--seed") {
            if (!parseInt(value, 0, 4294967295LL, number)) {
                error = "--seed \"" + value + "\" is not a number 0-4294967295";
                return false;
            }
            parsed.seed = static_cast<unsigned>(number);
        } else if (name == "--moves" && parsed.command == SimCommandKind::PLAY) {
            parsed.movesText = value;
        } else if (name == "--moves") {
            if (!parseInt(value, 1, kSimMaxBenchMoves, number)) {
                error = "--moves \"" + value + "\" is not a number 1-" + std::to_string(kSimMaxBenchMoves);
                return false;
            }
            parsed.benchMoves = static_cast<int>(number);
        } else if (name == "--moves-file") {
            if (value.empty()) {
                error = "--moves-file needs a file name";
                return false;
            }
            parsed.movesFile = value;
        } else if (name == "--runs") {
            if (!parseInt(value, 1, kSimMaxRuns, number)) {
                error = "--runs \"" + value + "\" is not a number 1-" + std::to_string(kSimMaxRuns);
                return false;
            }
            parsed.runs = static_cast<int>(number);
        } else if (name == "--jobs") {
            if (!parseInt(value, 1, 64, number)) {
                error = "--jobs \"" + value + "\" is not a number 1-64";
                return false;
            }
            parsed.jobs = static_cast<int>(number);
        } else if (name == "--policy") {
            if (value == "hint") {
                parsed.policy = SimPolicy::HINT;
            } else if (value == "random") {
                parsed.policy = SimPolicy::RANDOM;
            } else {
                error = "--policy \"" + value + "\" is not hint or random";
                return false;
            }
        } else if (name == "--worker-timeout") {
            if (!parseSeconds(value, parsed.silenceLimitSeconds)) {
                error = "--worker-timeout \"" + value + "\" is not a number of seconds above 0 and at most 86400";
                return false;
            }
        }
    }
    if (!haveLevel) {
        error = std::string(commandName(parsed.command)) + " needs a level file";
        return false;
    }
    if (parsed.command == SimCommandKind::PLAY && seen.count("--moves") && seen.count("--moves-file")) {
        error = "give the moves with --moves or with --moves-file, not both";
        return false;
    }
    if (parsed.command == SimCommandKind::BOT && parsed.runs == 0) {
        error = "bot needs --runs N";
        return false;
    }
    out = parsed;
    return true;
}
