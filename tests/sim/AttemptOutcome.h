// What a finished attempt leaves, for tests that compare attempts: its state, score, moves left,
// the board it ended on and every layer of every square of that board as text. `playAttempt`
// plays a level fixture from a seed and a list of moves as `match3-sim play` does.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "level/Level.h"
#include "sim/SimLevelFile.h"
#include "sim/SimMove.h"
#include "sim/SimSession.h"

namespace sim_test {

// Every layer of every square of the board, row by row: type/colour/extra of the main piece,
// then the floor (b), the ground piece (g) and each cover (t), as the slots hold them.
inline std::string boardText(const Board& board) {
    std::ostringstream out;
    const auto piece = [&out](char tag, const CandySprite* p) {
        if (p) out << tag << p->getTypeValue() << '/' << static_cast<int>(p->getColor()) << '/' << p->getExtra();
    };
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            if (!board.getCell(row, col)) {
                out << ". ";
                continue;
            }
            piece('m', board.getCandy(row, col));
            piece('b', board.getBottomCandy(row, col));
            piece('g', board.getGroundCandy(row, col));
            if (const auto* tops = board.getTopCandies(row, col)) {
                for (const CandySprite* top : *tops) piece('t', top);
            }
            out << ' ';
        }
        out << '\n';
    }
    return out.str();
}

// FNV-1a, 64 bits: a short, stable digest of a board text.
inline uint64_t digest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

struct AttemptOutcome {
    std::string state;  // "won", "failed", "playing", "stuck", or why the attempt could not start
    int score = 0;
    int movesLeft = 0;
    int board = 0;      // the board the attempt ended on
    std::string cells;  // boardText of that board
};

// Plays the moves of the level fixture (a path below tests/fixtures) from the seed; a won
// attempt runs its bonus time. `number` is the level's number in the catalogue it was copied from (rules that
// know the player's newest level read it).
inline AttemptOutcome playAttempt(const std::string& fixture, int number, unsigned seed, const std::string& movesText) {
    AttemptOutcome outcome;
    SimLevelFile file;
    std::string error;
    std::vector<SimMove> moves;
    if (!loadSimLevelFile(std::string(MATCH3_FIXTURES) + "/" + fixture, file, error) ||
        !parseSimMoves(movesText, moves, error)) {
        outcome.state = error;
        return outcome;
    }
    file.index = number;
    std::unique_ptr<SimSession> session = SimSession::start(file, seed, error);
    if (!session) {
        outcome.state = error;
        return outcome;
    }
    for (const SimMove& move : moves) session->applyMove(move);
    if (session->state() == SimPlayState::WON) session->finishBonusTime();
    outcome.state = simPlayStateName(session->state());
    outcome.score = session->level().score;
    outcome.movesLeft = session->movesLeft();
    outcome.board = session->snapshot(0, std::nullopt).board;
    if (const Board* board = session->currentBoard()) outcome.cells = boardText(*board);
    return outcome;
}

}  // namespace sim_test
