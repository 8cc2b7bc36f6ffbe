#include "sim/SimPolicy.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "level/Level.h"
#include "level/TutorialInfo.h"

namespace {

constexpr int kPositions = pro::kBoardCellCount;
constexpr int kValues = Board::kSwapValueCount;  // per position: swap right, swap down, tap

// Slot i of the board's move table: the position i / 3, and the move kind i % 3.
SimMove moveOfSlot(int slot) {
    const int p = slot / 3;
    SimMove move;
    move.row = p / pro::kBoardCols;
    move.col = p % pro::kBoardCols;
    const int kind = slot % 3;
    move.direction = kind == 0 ? pro::DIR_RIGHT : (kind == 1 ? pro::DIR_DOWN : pro::DIR_NONE);
    return move;
}

bool wasRefused(const std::vector<SimMove>& refused, const SimMove& move) {
    return std::find(refused.begin(), refused.end(), move) != refused.end();
}

// The guided tutorial step of the coming turn, or null: only its move is accepted then.
const TutorialInfo* guidedStep(const Board& board) {
    if (!board._level || !board._layer) return nullptr;
    const TutorialInfo* step = board._level->getTutorialInfo(board._layer->turnCount);
    if (!step || step->kind != TutorialInfo::KIND_GUIDED || step->squares.isEmpty()) return nullptr;
    return step;
}

// How many of the move's cells (one for a tap, two for a swap) the step highlights.
int cellsOnStep(const TutorialInfo& step, const SimMove& move) {
    const pro::IntVec2 first(move.row, move.col);
    const pro::IntVec2 second = first + pro::getDirectionOffset(move.direction);
    int count = 0;
    for (const pro::IntVec2& square : step.squares) {
        if (square == first) ++count;
        if (!move.isTap() && square == second) ++count;
    }
    return count;
}

// The move a guided step asks for when it names it outright: the swap of its two squares or
// the tap of its one square.
std::optional<SimMove> stepMove(const TutorialInfo& step, const std::vector<SimMove>& refused) {
    const pro::List<pro::IntVec2>& squares = step.squares;
    if (squares.count > 2) return std::nullopt;
    SimMove move{squares[0].x, squares[0].y, pro::DIR_NONE};
    if (squares.count == 2) {
        for (pro::Direction dir : pro::kDirections4) {
            if (pro::getDirectionOffset(dir) == squares[1] - squares[0]) move.direction = dir;
        }
    }
    if (wasRefused(refused, move)) return std::nullopt;
    return move;
}

std::optional<SimMove> chooseHintMove(Board& board, const std::vector<SimMove>& refused) {
    // The hint search ranks this table and takes its first entry: playing that entry is
    // playing the hint the game would show.
    if (!board.checkAndGetHints()) return std::nullopt;
    int values[kValues];
    int order[kValues];
    board.getRankedSwaps(values, order);
    std::vector<SimMove> ranked;
    for (int i = 0; i < kValues; ++i) {
        const int slot = order[i];
        if (slot < 0 || slot >= kValues || values[slot] < 1) break;
        const SimMove move = moveOfSlot(slot);
        if (!wasRefused(refused, move)) ranked.push_back(move);
    }
    if (const TutorialInfo* step = guidedStep(board)) {
        // The step accepts only its own move, or a move that forms the highlighted group;
        // those are tried first.
        if (const std::optional<SimMove> move = stepMove(*step, refused)) return move;
        std::stable_sort(ranked.begin(), ranked.end(), [step](const SimMove& a, const SimMove& b) {
            return cellsOnStep(*step, a) > cellsOnStep(*step, b);
        });
    }
    if (ranked.empty()) return std::nullopt;
    return ranked.front();
}

}  // namespace

std::optional<SimMove> chooseBotMove(Board& board, SimPolicy policy, std::mt19937& rng,
                                     const std::vector<SimMove>& refused) {
    if (policy == SimPolicy::HINT) return chooseHintMove(board, refused);
    int values[kValues];
    board.getSwapPossibilities(values, nullptr);
    std::vector<SimMove> swaps;
    std::vector<SimMove> taps;
    for (int slot = 0; slot < kValues; ++slot) {
        if (values[slot] < 1) continue;
        const SimMove move = moveOfSlot(slot);
        if (wasRefused(refused, move)) continue;
        (move.isTap() ? taps : swaps).push_back(move);
    }
    std::vector<SimMove>& pool = swaps.empty() ? taps : swaps;
    if (const TutorialInfo* step = guidedStep(board)) {
        // A player follows the tutorial's hand: only the step's own move is accepted, so the
        // random bot plays it too, or else draws among the moves that touch its squares most.
        if (const std::optional<SimMove> move = stepMove(*step, refused)) return move;
        if (!pool.empty()) {
            int most = 0;
            for (const SimMove& move : pool) most = std::max(most, cellsOnStep(*step, move));
            std::erase_if(pool, [&](const SimMove& move) { return cellsOnStep(*step, move) < most; });
        }
    }
    if (pool.empty()) return std::nullopt;
    return pool[rng() % pool.size()];
}
