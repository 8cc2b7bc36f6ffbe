// The bots' choice of a move on a board that waits for input. The hint bot plays the board's
// own best move, the first of the ranking its hint search uses (on a guided tutorial step, the
// moves on its squares first); the random bot picks uniformly among the swaps the board accepts,
// from its own generator so the game's draws stay those of the seed. Moves the layer refused
// since its last accepted move are passed over, so a refusal never repeats.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "sim/SimArgs.h"
#include "sim/SimMove.h"

class Board;

// The move to play, or none when the board offers no move that was not refused.
std::optional<SimMove> chooseBotMove(Board& board, SimPolicy policy, std::mt19937& rng,
                                     const std::vector<SimMove>& refused = {});
