// The hit an area effect (sweep, blast, plane, rainbow) gives one square. A square is hit in two
// ways: its main piece gets a delayed hit (a cover on the square takes it instead, by the destroy
// protocol), and the square itself a delayed hit from one side, which reaches its covers, floor
// and ground. Only enabled squares on the grid are hit.
#pragma once

#include "board/BoardTypes.h"
#include "pro/Direction.h"

class Board;

namespace effects {

// Points for every piece an area effect removes (shown as a score label by the piece).
inline constexpr int kAreaHitScore = 600;

// Hits the square (row, col) after `delaySeconds`; `side` names the side(s) the hit comes from.
// False, and nothing happens, for a square off the grid or a disabled one.
bool hitSquare(Board& board, int row, int col, float delaySeconds, int uid, ExplosionReason reason, bool onTile,
               pro::TDirection side);

}  // namespace effects
