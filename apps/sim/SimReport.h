// The designer's report over a catalogue: per level the win rate with its 95 % interval, moves
// left on wins, what the targets still needed on failures, stars and scores against the three
// star thresholds, specials, cascades per move, reshuffles and the stuck attempts with their
// replays; over the catalogue the difficulty curve with spikes and plateaus, and the warnings a
// designer acts on. Pure arithmetic on attempt records; writing report.json and levels.csv.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/SimAttempt.h"
#include "sim/SimStats.h"

// Thresholds of the warnings and of the curve's flags, as fractions of attempts or wins.
struct SimReportLimits {
    double threeStarsOnWins = 0.8;   // three stars on more than this share of wins: too generous
    double noStarOnWins = 0.2;       // the first star missed on more than this share of wins: too stingy
    double spikeDrop = 0.25;         // win rate this far below both neighbours: a spike
    double plateauSpread = 0.05;     // three or more levels in a row within this of each other: a plateau
    double almostNeverLost = 0.98;   // win rate at or above this: almost never lost
};

struct SimTargetReport {
    int code = 0;
    std::string name;
    int unfinishedOnFailures = 0;         // failed attempts that left this target unfinished
    std::vector<int> remainingOnFailures;  // what it still needed, one value per failed attempt
};

struct SimStuckAttempt {
    unsigned seed = 0;
    std::string outcome;  // "stuck", "broken" or "not run"
    std::string why;
    std::string replay;
};

struct SimLevelReport {
    std::string file;
    int number = 0;            // N of N.txt
    bool refused = false;      // the level could not be read: `refusal` is the checker's message
    std::string refusal;
    int moveCount = 0;
    int timeLimit = 0;         // seconds of a timed level (its "moves left" are seconds), else 0
    std::array<int, 3> starScores{};
    SimBotReport summary;
    double winLow = 0.0;       // 95 % interval of the win rate (Wilson)
    double winHigh = 0.0;
    std::vector<int> movesLeftOnWins;  // one value per won attempt
    std::vector<SimTargetReport> targets;
    std::vector<int> scores;           // every attempt that ran
    std::vector<int> scoresOnWins;
    std::array<int, kSimSpecialKinds> specials{};  // formed over all attempts
    double cascadesPerMove = 0.0;      // groups set off per move taken
    double reshufflesPerAttempt = 0.0;
    std::vector<SimStuckAttempt> stuck;
    std::string attemptsFile;          // the attempts' lines, relative to the report folder
    std::string curveFlag;             // "spike", "plateau" or ""
    std::vector<std::string> warnings;
};

// 95 % Wilson score interval for `won` of `runs`; {0, 0} without runs.
std::array<double, 2> wilsonInterval(int won, int runs);

// Sums up a level's attempts (refused levels are built by the caller).
SimLevelReport summarizeLevel(const std::string& file, int number, int moveCount, const std::array<int, 3>& starScores,
                              const std::vector<SimAttemptRecord>& records);

// Flags spikes and plateaus of the curve (levels in the given order, refused ones skipped) and
// adds every level's warnings.
void flagCatalogue(std::vector<SimLevelReport>& levels, const SimReportLimits& limits = {});

struct SimReportInfo {
    std::string policy;
    unsigned seed = 0;
    int runs = 0;
};

std::string simReportJson(const std::vector<SimLevelReport>& levels, const SimReportInfo& info);
std::string simReportCsv(const std::vector<SimLevelReport>& levels);
