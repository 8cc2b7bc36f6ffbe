// The command line of the desktop game:
//   match3 [--level N|FILE] [--size WxH] [--stats] [--seed N] [--data-dir DIR] [--host KIND]
//   match3 --script FILE [--headless] [--seed N] [--data-dir DIR] [--size WxH] [--host KIND]
// KIND: desktop (the default: stand-in videos and test purchases), none (a host without any
// method), record (records every call; the script's host commands answer for it).
// Parsing only; a bad argument gives a one-line message and the exit code 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::string level = "1";  // a catalogue number or a level file path
    int width = 450;           // window size, in window pixels
    int height = 800;
    bool stats = false;
    std::optional<unsigned> seed;  // none: from the clock in play, 1 in a script
    std::string dataDir;           // "" : the XDG data directory
    std::string script;            // "" : play
    bool headless = false;
    bool help = false;
    std::string host = "desktop";  // desktop, none or record
};

// False with `error` set for an unknown option, a missing or bad value, or --headless without
// --script.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

// "WxH" with both sides 64..8192 pixels.
bool parseWindowSize(const std::string& text, int& width, int& height);

const char* appUsage();
