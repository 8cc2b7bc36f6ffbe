// Speed of the board's match search on a full 10 x 9 board of plain candies without a match
// (tests/fixtures/match/full_board.txt): the search over every possible swap that the hint and
// the reshuffle run on idle frames, one cascade scan as the board runs it after every fall, and
// the kept scores that scan asks.
// The board is real, built headless through the test host.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../tests/support/TestBoardHost.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "board/MatchFacts.h"
#include "board/MatchScores.h"
#include "engine/headless/HeadlessDriver.h"
#include "level/Level.h"
#include "pro/Math.h"

namespace {

// A full board of plain candies, kept for the whole run.
struct FullBoard {
    sugar::HeadlessDriver driver;
    Level level;
    std::unique_ptr<test_support::TestBoardHost> host;
    std::unique_ptr<Board> board;

    FullBoard() {
        pro::Math::seed(1);
        sugar::Scene* scene = driver.runScene();
        host = std::make_unique<test_support::TestBoardHost>(scene);
        std::ifstream in(std::string(MATCH3_FIXTURES) + "/match/full_board.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!level.initWithLevelText(1, text.str(), false) || !level.getBoardInfo(0)) return;
        host->setLevel(&level);
        board = std::make_unique<Board>(*level.getBoardInfo(0));
        board->_layer = host.get();
        board->initWithLevel(&level);
        host->enableBoard(board.get(), true);
    }
};

FullBoard& fullBoard() {
    static FullBoard instance;
    return instance;
}

void BM_GetSwapPossibilities(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    int values[270];
    int order[270];
    // The board answers again from its last search while nothing changed: a cover that comes
    // and goes on the last square makes every round a board the search has not seen.
    Cell* corner = board->getCell(pro::kBoardRows - 1, pro::kBoardCols - 1);
    for (auto _ : state) {
        corner->_swapLock ^= 1;
        benchmark::DoNotOptimize(board->getSwapPossibilities(values, order));
        benchmark::ClobberMemory();
    }
    corner->_swapLock = 0;
    state.counters["best"] = values[order[0]];
}
BENCHMARK(BM_GetSwapPossibilities);

// The same search without the ordering: what the 540 detector calls and the 360 trial exchanges
// cost; the rest of the figure above is the exchange sort of the 270 values.
void BM_GetSwapPossibilitiesUnordered(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    int values[270];
    Cell* corner = board->getCell(pro::kBoardRows - 1, pro::kBoardCols - 1);
    for (auto _ : state) {
        corner->_swapLock ^= 1;  // a board the search has not seen (see above)
        benchmark::DoNotOptimize(board->getSwapPossibilities(values, nullptr));
        benchmark::ClobberMemory();
    }
    corner->_swapLock = 0;
}
BENCHMARK(BM_GetSwapPossibilitiesUnordered);

// The hint and the bots asking again on an unchanged board: the answer of the last search.
void BM_GetSwapPossibilitiesRemembered(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    int values[270];
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->getSwapPossibilities(values, nullptr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetSwapPossibilitiesRemembered);

// The scan alone: the detector on all 90 squares and the ordering of the result.
void BM_ExplosionPossibilities(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    int scores[90];
    int order[90];
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->getExplosionPossibilities(scores, order));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ExplosionPossibilities);

// One cascade step on a still board that has nothing to explode: the moving test, clearing the
// claims, the scan and its ordering, clearing again.
void BM_CascadeStep(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->explodeCandies());
    }
}
BENCHMARK(BM_CascadeStep);

// The kept cascade scores after a fall: one column of the full board empties and fills again, so
// every update sees ten changed squares (the links around them are mended and the candidates
// walked).
void BM_MatchScoresAfterFall(benchmark::State& state) {
    Board* board = fullBoard().board.get();
    if (!board) {
        state.SkipWithError("full_board.txt did not load");
        return;
    }
    constexpr int kSquares = MatchScores::kSquares;
    uint64_t full[kSquares];
    uint64_t fallen[kSquares];
    for (int p = 0; p < kSquares; ++p) {
        const int row = p / pro::kBoardCols;
        const int col = p % pro::kBoardCols;
        full[p] = match_facts::squareFacts(board->getCell(row, col), board->getCandy(row, col));
        fallen[p] = col == 4 ? full[p] & ~match_facts::kPieceFacts : full[p];
    }
    MatchScores kept;
    kept.update(full, board->rowCount, board->colCount);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kept.update(fallen, board->rowCount, board->colCount));
        benchmark::DoNotOptimize(kept.update(full, board->rowCount, board->colCount));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MatchScoresAfterFall);

}  // namespace
