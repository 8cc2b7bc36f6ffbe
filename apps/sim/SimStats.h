// The result of one bot attempt at a level and the statistics over many attempts: win rate,
// moves left on wins (mean and quartiles), stars on wins, mean score, stuck attempts, attempts
// that could not be run, and the wall and game time spent. Pure arithmetic on plain values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class SimOutcome : int32_t {
    NOT_RUN = 0,  // the attempt never reported a result (its worker died or hung)
    WON = 1,
    FAILED = 2,
    STUCK = 3,    // the board made no progress for the time limit of a move
    BROKEN = 4,   // with --check: the board broke an invariant after a move
};

const char* simOutcomeName(SimOutcome outcome);  // "not run", "won", "failed", "stuck", "broken"

// Fixed-size and trivially copyable: worker processes send it through a pipe as bytes.
struct SimAttemptResult {
    int32_t attempt = -1;     // index k from 0; the attempt used seed S + k
    SimOutcome outcome = SimOutcome::NOT_RUN;
    int32_t movesLeft = 0;    // moves left when the level was won or ended
    int32_t score = 0;        // final score, after bonus time on a win
    int32_t stars = 0;        // 0-3 by the final score
    int32_t movesPlayed = 0;  // moves the bot made that the layer accepted
    uint64_t frames = 0;      // game frames of 1/60 s run for the attempt
    uint32_t noteBytes = 0;   // length of the note that follows the result in a worker's pipe
};

struct SimQuartiles {
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
};

// Quartiles by linear interpolation between order statistics (position p x (n - 1) of the
// sorted values); all 0 for an empty list.
SimQuartiles computeQuartiles(std::vector<int> values);

struct SimBotReport {
    int runs = 0;
    int won = 0;
    int failed = 0;
    int stuck = 0;
    int notRun = 0;
    int broken = 0;        // attempts that broke an invariant (with --check)
    double winRate = 0.0;  // won / runs, 0 without runs
    double movesLeftMean = 0.0;       // over won attempts
    SimQuartiles movesLeft;           // over won attempts
    std::array<int, 4> starsOnWins{};  // won attempts with 0, 1, 2 and 3 stars
    double meanScore = 0.0;           // over attempts that ran
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;         // game time simulated over all attempts
    std::vector<std::string> problems;  // why attempts did not run, one line each
    std::vector<std::string> breaches;  // the first breach of each broken attempt, with its replay
};

// Sums up the attempts (in any order); attempts marked NOT_RUN count in runs and notRun only.
SimBotReport summarizeAttempts(const std::vector<SimAttemptResult>& results, double wallSeconds);
