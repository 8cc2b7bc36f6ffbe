// The simulator's guard (`--check`): after every settled move it verifies what must hold on a
// board at rest, and names the first breach. At rest no enabled square that gravity can fill is
// empty (squares that only feed each other round a ring may keep holes), an accepted swap never
// involved an empty or disabled square, the score never falls, moves left and remaining targets
// never rise except by what the level's rules added, and every piece on the board is registered
// in exactly one slot. It only reads the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimMove.h"

class Board;
class SimSession;

class SimInvariantCheck {
public:
    // Takes the attempt's state after its intro as the baseline.
    explicit SimInvariantCheck(const SimSession& session);

    // What the board shows before the move: whether a swap touches an empty or disabled square.
    void beforeMove(const SimSession& session, const SimMove& move);
    // The first breach after the move settled (or after the intro, before any move), or none.
    std::optional<std::string> afterMove(const SimSession& session, bool accepted);
    std::optional<std::string> checkRest(const SimSession& session);

private:
    struct Counts {
        int score = 0;
        int movesLeft = 0;
        int64_t addedMoves = 0;
        std::vector<int> targets;         // remaining per target
        std::vector<int64_t> targetAdds;  // pieces added per target
    };
    static Counts countsOf(const SimSession& session);

    Counts last;
    std::string swapIntoHole;  // set by beforeMove when the swap touches an empty or disabled square
};

// The squares of a board at rest that break its invariants, as one line each (empty squares
// that gravity could fill, pieces registered twice or on the wrong square); empty when sound.
std::vector<std::string> findBoardBreaches(const Board& board, bool mayRefill);
