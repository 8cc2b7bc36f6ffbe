// What the simulator reports about a level attempt at one moment: moves left, score, the play
// state, the targets and every layer of every cell of the current board. Plain values, filled
// from a live board by captureBoardCells and written as one JSON line by SimJson.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "pro/IntVec2.h"

class Board;

// Where an attempt stands: waiting for the next move, over (won or failed), or not back to
// rest within the time limit of a move.
enum class SimPlayState { PLAYING, WON, FAILED, STUCK };

const char* simPlayStateName(SimPlayState state);  // "playing", "won", "failed", "stuck"

// One piece of a cell layer: CandyType, CandyColor and extra as numbers.
struct SimPiece {
    int type = 0;
    int color = 0;
    int extra = 0;
    bool operator==(const SimPiece&) const = default;
};

struct SimCell {
    bool enabled = false;
    std::optional<SimPiece> main;
    std::optional<SimPiece> bottom;
    std::optional<SimPiece> ground;
    std::vector<SimPiece> tops;  // stack order, topmost last
    bool operator==(const SimCell&) const = default;
};

using SimCells = std::array<SimCell, pro::kBoardCellCount>;  // row-major

struct SimTargetState {
    int code = 0;       // target code 1-34
    int remaining = 0;  // pieces still to collect
    bool operator==(const SimTargetState&) const = default;
};

struct SimSnapshot {
    int move = 0;                   // moves applied so far; 0 before the first
    std::optional<bool> accepted;   // whether move `move` was played; absent on the first line
    int movesLeft = 0;
    int score = 0;
    SimPlayState state = SimPlayState::PLAYING;
    std::vector<SimTargetState> targets;
    int board = 0;                  // index of the current board
    SimCells cells;
    std::optional<int> bonusCoins;  // only on the line after bonus time
    bool operator==(const SimSnapshot&) const = default;
};

// Every layer of every cell of the board, as its slots hold them now.
SimCells captureBoardCells(const Board& board);
