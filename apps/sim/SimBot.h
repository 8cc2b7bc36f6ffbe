// The bots: one attempt at a level played by the hint or the random bot until it is won,
// failed or stuck (its result is what the bot statistics sum up), and the bench, which plays
// a number of moves with the hint bot in this process and measures how fast they run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimArgs.h"
#include "sim/SimAttempt.h"
#include "sim/SimSession.h"
#include "sim/SimStats.h"

// The record of an attempt that went wrong: what --check found (the first breach), or why it
// was stuck, and every move played up to it (refused ones too: they were touches as well),
// enough for a `play` command line that replays it.
struct SimBreach {
    bool checked = true;  // the invariants are checked (--check); else only the moves are kept
    unsigned seed = 0;
    std::string what;     // the breach, or why the attempt was stuck; empty while all is well
    std::vector<SimMove> moves;  // it showed after the last of them (none: after the intro)
};

// `match3-sim play FILE --seed S --moves "..." [--check]`, quoted for a POSIX shell.
std::string simReplayCommand(const std::string& levelFile, const SimBreach& breach);
// `match3-sim bot FILE --seed S --runs 1 --jobs 1 --policy P`: plays one attempt again, for an
// attempt whose moves were lost with its worker.
std::string simBotReplayCommand(const std::string& levelFile, unsigned seed, const std::string& policy);
// "invariant broken after move N (R,C,DIR) with seed S: WHAT" and the replay command.
std::string describeBreach(const std::string& levelFile, const SimBreach& breach);
// "stuck after move N (R,C,DIR) with seed S: WHY" and the replay command.
std::string describeStuck(const std::string& levelFile, const SimBreach& breach);

// Plays one attempt with `seed`. A won attempt runs its bonus time, so score and stars are
// final; movesLeft is counted at the win. NOT_RUN when the level cannot be started. With
// `breach` given, the moves are recorded there, and why the attempt was stuck; with its
// `checked` set the board's invariants are checked after every settled move, and the first
// breach ends the attempt as BROKEN. With `record` given (and `breach`), the attempt's full
// record is written there as well (its `attempt` index is left to the caller).
SimAttemptResult playBotAttempt(const SimLevelFile& file, unsigned seed, SimPolicy policy,
                                SimBreach* breach = nullptr, SimAttemptRecord* record = nullptr);

struct SimBenchReport {
    int moves = 0;           // moves the layer took
    int attempts = 0;        // attempts started (a new one, with the next seed, when one ends)
    int stuck = 0;           // attempts that ended stuck
    int broken = 0;          // attempts that broke an invariant (with check)
    double wallSeconds = 0.0;       // choosing and playing the moves (not the intros)
    double totalWallSeconds = 0.0;  // everything, intros included
    uint64_t frames = 0;            // frames of the moves (touch to rest)
    double movesPerSecond = 0.0;
    double framesPerMove = 0.0;
    double gameSecondsPerMove = 0.0;
};

// Plays `moves` moves with the hint bot (attempts with seed, seed + 1, ...). With `breach`
// given, checks the invariants like playBotAttempt and stops at the first breach.
SimBenchReport runSimBench(const SimLevelFile& file, unsigned seed, int moves, SimBreach* breach = nullptr);
