// Runs a parsed script against a backend at the fixed 1/60 s step and answers the exit code:
// 0 at the end (or at quit or kill), 1 when an expect fails (or a tap finds no node, or idle
// does not come), 2 when a command cannot be carried out (bad level, shot under --headless, a
// host command without the recording host). Messages name the script line; state lines go to `out`.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Script.h"

class Frontend;
class LevelSession;

namespace sugar {
class Node;
}

// The state line's members, each already as JSON text, in the line's order. Members of parts
// that are not built are left out.
using StateMembers = std::vector<std::pair<std::string, std::string>>;
StateMembers captureState(const LevelSession* session);
// The members of the level alone (scene, level, moves, score, stars, state, targets).
StateMembers captureBoardState(const LevelSession* session);
std::string stateLine(const StateMembers& members);

class ScriptRunner {
public:
    // Longest an idle may wait for the board, in seconds of game time.
    static constexpr double kIdleLimitSeconds = 120.0;
    // Game time given to effects still playing before a level is closed for the next one, so
    // that they hand their pooled nodes back (the longest effect lasts under 2 s).
    static constexpr double kEffectsEndSeconds = 2.0;

    ScriptRunner(Frontend& frontend, unsigned seed, std::FILE* out, std::FILE* err);
    ~ScriptRunner();

    int run(const std::vector<ScriptCommand>& commands);
    // What quit does, also on the window closing: the stored settings are written.
    std::function<void()> onQuit;

private:
    int execute(const ScriptCommand& c);
    int fail(const ScriptCommand& c, const std::string& message, int code);
    bool tapAt(float x, float y);
    sugar::Node* findNamed(const std::string& name) const;

    Frontend& frontend_;
    unsigned seed_;
    std::FILE* out_;
    std::FILE* err_;
    std::unique_ptr<LevelSession> session_;
};
