/*
 * Turns script text into a list of checked commands without running any of them. parseScript cuts
 * the text into lines, strips comments and hands the remaining words to parseLine, which picks a
 * branch by the first word, checks the argument count, then converts and range-checks the
 * arguments into one ScriptCommand. The small converters report failure by answering false, and
 * parseLine turns that into a message which parseScript prefixes with the line number. The first
 * bad line ends the parse and empties the list, so a caller gets the whole script or nothing.
 */
#include "desktop/Script.h"

#include <cerrno>
#include <cstdlib>

#include <charconv>
#include <cmath>
#include <sstream>

#include "pro/IntVec2.h"

namespace {

// Splits on any run of white space, so tabs, indentation and the carriage return of a Windows line
// ending disappear; a blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole text must be the number: for "3x" the conversion stops at the x, ptr differs from end
// and the answer is false. Empty text, a leading "+" and a value too large for an int are refused
// too.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Works as toInt does, with one more test: from_chars also reads "inf" and "nan", which isfinite
// turns away. "1e2" is accepted as 100.
bool toSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Leaves d untouched when the word is none of the four; the match is case-sensitive.
bool toDirection(const std::string& text, pro::Direction& d) {
    if (text == "up") d = pro::DIR_UP;
    else if (text == "down") d = pro::DIR_DOWN;
    else if (text == "left") d = pro::DIR_LEFT;
    else if (text == "right") d = pro::DIR_RIGHT;
    else return false;
    return true;
}

bool isCell(int row, int col) { return row >= 0 && row < pro::kBoardRows && col >= 0 && col < pro::kBoardCols; }

}  // namespace

// These names must stay in step with the members captureState emits. A key listed here can still
// be absent from a given state, such as "score" with no level open; that passes the parse and
// fails when the expect runs.
bool isStateKey(const std::string& key) {
    static const char* const keys[] = {"scene", "dialog", "dialogs", "level", "moves_left", "score",
                                       "stars", "state",  "targets", "coins", "lives",      "boosters",
                                       "top_level"};
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// One line to a command; false with the message (without the line number) when it is bad.
static bool parseLine(const std::vector<std::string>& w, ScriptCommand& c, std::string& error) {
    // Needs at least one word; parseScript skips empty lines before calling.
    const std::string& name = w[0];
    const std::size_t args = w.size() - 1;
    // Counts the words after the command name, sub-commands included: "host pay ID ok" has three
    // arguments. On a mismatch it writes the expected form into error, so callers just return
    // false.
    const auto arity = [&](std::size_t n, const char* form) {
        if (args == n) return true;
        error = name + ": expected \"" + form + "\"";
        return false;
    };
    if (name == "level") {
        if (!arity(1, "level N|FILE")) return false;
        c.kind = ScriptCommand::LEVEL;
        c.text = w[1];
        int n = 0;
        // Only text that is wholly an integer is held to the lower limit: "0" is refused, "12"
        // passes, and "maps/a.txt" fails toInt and is kept as a file path. Either way the text is
        // stored as typed.
        if (toInt(w[1], n) && n < 1) {
            error = "level: a level number starts at 1, got " + w[1];
            return false;
        }
    } else if (name == "swap") {
        if (!arity(3, "swap R C up|down|left|right")) return false;
        c.kind = ScriptCommand::SWAP;
        // Conversion comes before the range check, so isCell sees two values that were really
        // read.
        if (!toInt(w[1], c.row) || !toInt(w[2], c.col) || !isCell(c.row, c.col)) {
            error = "swap: row 0..9 and column 0..8 expected, got " + w[1] + " " + w[2];
            return false;
        }
        if (!toDirection(w[3], c.direction)) {
            error = "swap: direction up, down, left or right expected, got \"" + w[3] + "\"";
            return false;
        }
    } else if (name == "tap") {
        // The argument count alone picks the form: "tap 3 4" is a cell, while "tap 3" looks for a
        // node named "3".
        if (args == 1) {
            c.kind = ScriptCommand::TAP_NAME;
            c.text = w[1];
        } else if (args == 2) {
            c.kind = ScriptCommand::TAP_CELL;
            if (!toInt(w[1], c.row) || !toInt(w[2], c.col) || !isCell(c.row, c.col)) {
                error = "tap: row 0..9 and column 0..8 expected, got " + w[1] + " " + w[2];
                return false;
            }
        } else {
            error = "tap: expected \"tap R C\" or \"tap NAME\"";
            return false;
        }
    } else if (name == "booster") {
        if (!arity(3, "booster TYPE R C")) return false;
        c.kind = ScriptCommand::BOOSTER;
        if (!toInt(w[1], c.number) || c.number < 4 || c.number > 7) {
            error = "booster: an in-game booster type 4..7 expected, got \"" + w[1] + "\"";
            return false;
        }
        if (!toInt(w[2], c.row) || !toInt(w[3], c.col) || !isCell(c.row, c.col)) {
            error = "booster: row 0..9 and column 0..8 expected, got " + w[2] + " " + w[3];
            return false;
        }
    } else if (name == "back" || name == "idle" || name == "state" || name == "quit" || name == "kill") {
        // These commands take no arguments, so the name itself serves as the expected form.
        if (!arity(0, name.c_str())) return false;
        c.kind = name == "back"    ? ScriptCommand::BACK
                 : name == "idle"  ? ScriptCommand::IDLE
                 : name == "state" ? ScriptCommand::STATE
                 : name == "quit"  ? ScriptCommand::QUIT
                                   : ScriptCommand::KILL;
    } else if (name == "wait") {
        if (!arity(1, "wait SECONDS")) return false;
        c.kind = ScriptCommand::WAIT;
        // The upper limit also keeps the later conversion to frames small: 3600 s at 60 frames a
        // second is 216000, well inside an int.
        if (!toSeconds(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
            error = "wait: seconds 0..3600 expected, got \"" + w[1] + "\"";
            return false;
        }
    } else if (name == "shot") {
        if (!arity(1, "shot FILE.png")) return false;
        c.kind = ScriptCommand::SHOT;
        c.text = w[1];
        // Five characters is the shortest name with something before the extension: "a.png"
        // passes, ".png" does not. The size test also keeps size() - 4 from wrapping below zero.
        if (c.text.size() < 5 || c.text.compare(c.text.size() - 4, 4, ".png") != 0) {
            error = "shot: the file must end in .png, got \"" + c.text + "\"";
            return false;
        }
    } else if (name == "expect") {
        if (args < 2) {
            error = "expect: expected \"expect KEY VALUE\"";
            return false;
        }
        c.kind = ScriptCommand::EXPECT;
        c.text = w[1];
        if (!isStateKey(c.text)) {
            error = "expect: unknown key \"" + c.text + "\"";
            return false;
        }
        // The value may hold spaces (a JSON array); words are joined by one space.
        for (std::size_t i = 2; i < w.size(); ++i) c.value += (i > 2 ? " " : "") + w[i];
    } else if (name == "set") {
        c.kind = ScriptCommand::SET;
        // With no argument text stays empty, and the count check below refuses the line before
        // anything reads w[2].
        if (args >= 1) c.text = w[1];
        const bool booster = c.text == "booster";
        // "set booster 5 2" has three arguments and the other forms two, so the member's name
        // decides which count is right.
        if (booster ? args != 3 : args != 2) {
            error = "set: expected \"set coins|lives|level|streak N\" or \"set booster TYPE N\"";
            return false;
        }
        if (!booster && c.text != "coins" && c.text != "lives" && c.text != "level" && c.text != "streak") {
            error = "set: unknown member \"" + c.text + "\"";
            return false;
        }
        if (booster && (!toInt(w[2], c.number) || c.number < 1 || c.number > 7)) {
            error = "set booster: type 1..7 expected, got \"" + w[2] + "\"";
            return false;
        }
        // The count is the last word in both forms: w[2] in "set coins 50", w[3] in "set booster 5
        // 2".
        if (!toInt(w.back(), c.amount) || c.amount < 0) {
            error = "set: a count of 0 or more expected, got \"" + w.back() + "\"";
            return false;
        }
    } else if (name == "host") {
        // A bare "host" gives an empty word, which matches no branch and ends in the message
        // listing the forms.
        const std::string what = args >= 1 ? w[1] : "";
        if (what == "video-reward") {
            if (!arity(2, "host video-reward KIND")) return false;
            c.kind = ScriptCommand::HOST_VIDEO_REWARD;
            if (!toInt(w[2], c.number)) {
                error = "host video-reward: a reward kind (1, 2, 16) expected, got \"" + w[2] + "\"";
                return false;
            }
        } else if (what == "pay") {
            if (!arity(3, "host pay ID ok|fail")) return false;
            c.kind = ScriptCommand::HOST_PAY;
            c.text = w[2];
            if (w[3] != "ok" && w[3] != "fail") {
                error = "host pay: ok or fail expected, got \"" + w[3] + "\"";
                return false;
            }
            c.ok = w[3] == "ok";
        } else if (what == "calls") {
            if (!arity(1, "host calls")) return false;
            c.kind = ScriptCommand::HOST_CALLS;
        } else {
            error = "host: expected \"host video-reward KIND\", \"host pay ID ok|fail\" or \"host calls\"";
            return false;
        }
    } else if (name == "clock") {
        const std::string what = args >= 1 ? w[1] : "";
        // The sub-command is checked before the count, so that the arity message can name the
        // right one of the two forms.
        if (what != "set" && what != "advance") {
            error = "clock: expected \"clock set EPOCH\" or \"clock advance SECONDS\"";
            return false;
        }
        if (!arity(2, what == "set" ? "clock set EPOCH" : "clock advance SECONDS")) return false;
        c.kind = what == "set" ? ScriptCommand::CLOCK_SET : ScriptCommand::CLOCK_ADVANCE;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old value would
        // make a good number look bad.
        errno = 0;
        c.clockSeconds = std::strtoll(w[2].c_str(), &end, 10);
        // Times up to the year 9999: beyond that a script is wrong, not the game.
        constexpr long long kLatest = 253402300799LL;
        // Each test catches a different case: errno an overflow, end at the start a word with no
        // digits, and a character left at end a tail such as the ".5" of "1.5". The range test
        // then refuses negative times and those past kLatest.
        if (errno != 0 || end == w[2].c_str() || *end != '\0' || c.clockSeconds < 0 || c.clockSeconds > kLatest) {
            error = "clock " + what + ": seconds 0.." + std::to_string(kLatest) + " expected, got \"" + w[2] + "\"";
            return false;
        }
    } else {
        error = "unknown command \"" + name + "\"";
        return false;
    }
    return true;
}

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one an editor shows.
        ++number;
        // A "#" cuts the line wherever it stands, even inside a word, so a node name or file name
        // in a script cannot contain one.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = number;
        std::string message;
        if (!parseLine(w, c, message)) {
            error = "line " + std::to_string(number) + ": " + message;
            // Drops the good commands read before the bad line, so nothing of a faulty script can
            // be run by mistake.
            out.clear();
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}
