// The full record of one bot attempt, as `bot --attempts` writes it (one JSON line each) and
// `report` sums it up: outcome, moves, score, stars, what every target still needed, the special
// pieces formed, cascades, reshuffles and every touch played, enough to replay the attempt with
// `match3-sim play`. Writing and reading the line; reading refuses a damaged line with a message.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/SimMove.h"
#include "sim/SimSnapshot.h"
#include "sim/SimStats.h"

// Specials formed by the moves, by kind: line pieces, bombs, rainbows, planes.
inline constexpr int kSimSpecialKinds = 4;
const char* simSpecialName(int kind);  // "line", "bomb", "rainbow", "plane"

struct SimAttemptRecord {
    int attempt = 0;           // k from 0 in its run
    unsigned seed = 0;         // the attempt's own seed (the run's seed + k)
    std::string policy = "hint";
    SimOutcome outcome = SimOutcome::NOT_RUN;
    int movesUsed = 0;         // moves the layer took
    int movesLeft = 0;         // moves left when the attempt ended (at the win, before bonus time)
    int score = 0;             // final score, after bonus time on a win
    int stars = 0;
    std::vector<SimTargetState> targets;   // what each target still needed at the end
    std::array<int, kSimSpecialKinds> specials{};
    int cascades = 0;          // groups set off by the moves (see SimSession::cascades)
    int reshuffles = 0;
    std::vector<SimMove> moves;  // every touch, refused ones too: the replay needs them all
    std::string why;           // stuck, broken or not run: what happened
};

// One compact JSON line (without the new line): {"attempt":k,"seed":s,"policy":"hint",
// "outcome":"won","moves_used":n,"moves_left":n,"score":n,"stars":n,"targets":[{"code":c,
// "name":"red","remaining":r}],"specials":{"line":n,"bomb":n,"rainbow":n,"plane":n},
// "cascades":n,"reshuffles":n,"moves":"R,C,DIR ...","why":"..." (only when set),
// "replay":"match3-sim play ..."}.
std::string simAttemptJson(const SimAttemptRecord& record, const std::string& levelFile);

// Reads such a line back; false with `error` naming the field when it is not one.
bool parseSimAttemptJson(const std::string& line, SimAttemptRecord& out, std::string& error);

// `match3-sim play FILE --seed S --moves "..."`, quoted for a POSIX shell.
std::string simAttemptReplay(const SimAttemptRecord& record, const std::string& levelFile);
