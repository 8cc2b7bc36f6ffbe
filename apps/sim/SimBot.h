// The bots: one attempt at a level played by the hint or the random bot until it is won,
// failed or stuck (its result is what the bot statistics sum up), and the bench, which plays
// a number of moves with the hint bot in this process and measures how fast they run.
#pragma once

#include <cstdint>

#include "sim/SimArgs.h"
#include "sim/SimSession.h"
#include "sim/SimStats.h"

// Plays one attempt with `seed`. A won attempt runs its bonus time, so score and stars are
// final; movesLeft is counted at the win. NOT_RUN when the level cannot be started.
SimAttemptResult playBotAttempt(const SimLevelFile& file, unsigned seed, SimPolicy policy);

struct SimBenchReport {
    int moves = 0;           // moves the layer took
    int attempts = 0;        // attempts started (a new one, with the next seed, when one ends)
    int stuck = 0;           // attempts that ended stuck
    double wallSeconds = 0.0;       // choosing and playing the moves (not the intros)
    double totalWallSeconds = 0.0;  // everything, intros included
    uint64_t frames = 0;            // frames of the moves (touch to rest)
    double movesPerSecond = 0.0;
    double framesPerMove = 0.0;
    double gameSecondsPerMove = 0.0;
};

// Plays `moves` moves with the hint bot (attempts with seed, seed + 1, ...).
SimBenchReport runSimBench(const SimLevelFile& file, unsigned seed, int moves);
