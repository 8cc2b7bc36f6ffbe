// The scripted driver's language: one command a line, "#" starts a comment, blank lines are
// skipped. Parsing checks every line before anything runs, so a bad script changes nothing and
// its first bad line is reported with its number (exit 2).
//   level N|FILE · swap R C up|down|left|right · tap R C · tap NAME · booster TYPE R C · back
//   wait SECONDS · idle
//   shot FILE.png · state · expect KEY VALUE · quit · kill
//   set coins N · set lives N · set booster TYPE N · set level N · set streak N
//   host video-reward KIND · host pay ID ok|fail · host calls   (the recording host: --host record)
//   clock set EPOCH · clock advance SECONDS
#pragma once

#include <string>
#include <vector>

#include "pro/Direction.h"

struct ScriptCommand {
    enum Kind {
        LEVEL, SWAP, TAP_CELL, TAP_NAME, BOOSTER, BACK, WAIT, IDLE, SHOT, STATE, EXPECT, QUIT, KILL, SET,
        HOST_VIDEO_REWARD, HOST_PAY, HOST_CALLS, CLOCK_SET, CLOCK_ADVANCE
    };
    Kind kind = STATE;
    int line = 0;          // 1-based line in the script
    std::string text;      // level: number or file; tap: node name; shot: file; expect: key; set: what
    std::string value;     // expect: the value to compare
    int row = 0, col = 0;  // swap, tap
    pro::Direction direction = pro::DIR_NONE;
    double seconds = 0;    // wait
    int number = 0, amount = 0;  // set: booster type and count, or the value; host: reward kind
    long long clockSeconds = 0;  // clock: the time to set, or the seconds to move on
    bool ok = false;             // host pay: the purchase succeeds
};

// The longest wait one command may ask, in seconds of game time: a day of play is a mistake.
constexpr double kMaxWaitSeconds = 3600.0;

// False with "line N: message" in error for the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// The members of the state line an expect may name.
bool isStateKey(const std::string& key);
