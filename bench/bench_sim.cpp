// Speed and heap use of the real game as the simulator plays it: hint-bot moves on catalogue
// levels (moves per second, heap allocations per move, frames per move), and frames of a still
// board waiting for input (heap allocations per frame). Every allocation of the process goes
// through the counting operator new below, so the counts include the engine's and the game's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "engine/core/Director.h"
#include "sim/SimBot.h"
#include "sim/SimLevelFile.h"
#include "sim/SimPolicy.h"
#include "sim/SimSession.h"

namespace {

std::atomic<std::uint64_t> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The 23 levels the game first shipped with, kept as fixtures, so that figures of builds far
// apart in time compare the same boards.
SimLevelFile catalogueLevel(int number) {
    SimLevelFile file;
    std::string error;
    loadSimLevelFile(std::string(MATCH3_FIXTURES) + "/levels/starter/" + std::to_string(number) + ".txt", file, error);
    return file;
}

// Hint-bot moves, attempt after attempt (seeds 1, 2, ...); only the moves are timed and counted.
void BM_HintBotMoves(benchmark::State& state) {
    const SimLevelFile file = catalogueLevel(static_cast<int>(state.range(0)));
    unsigned seed = 1;
    std::unique_ptr<SimSession> session;
    std::mt19937 rng(1);
    std::vector<SimMove> refused;
    std::uint64_t moves = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session || session->state() != SimPlayState::PLAYING) {
            session.reset();
            std::string error;
            session = SimSession::start(file, seed++, error);
            if (!session) {
                state.SkipWithError("the level does not start");
                break;
            }
        }
        state.ResumeTiming();
        const std::uint64_t allocationsBefore = gAllocations.load(std::memory_order_relaxed);
        const std::uint64_t framesBefore = session->frames();
        Board* board = session->currentBoard();
        const std::optional<SimMove> move = board ? chooseBotMove(*board, SimPolicy::HINT, rng, refused) : std::nullopt;
        if (move && session->applyMove(*move)) {
            ++moves;
            refused.clear();
        } else if (move) {
            refused.push_back(*move);
        } else {
            session->runOn();
        }
        allocations += gAllocations.load(std::memory_order_relaxed) - allocationsBefore;
        frames += session->frames() - framesBefore;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["allocs/move"] = moves ? static_cast<double>(allocations) / static_cast<double>(moves) : 0.0;
    state.counters["frames/move"] = moves ? static_cast<double>(frames) / static_cast<double>(moves) : 0.0;
}
BENCHMARK(BM_HintBotMoves)->Arg(1)->Arg(7)->Arg(15)->Arg(23)->Unit(benchmark::kMicrosecond);

// Frames of a board at rest waiting for the player, after the hint has had time to show. The
// idle effects (the hint's pulse, the gravity arrows, the shine) start now and then and build
// their actions; every other frame should allocate nothing.
void BM_StillBoardFrame(benchmark::State& state) {
    const SimLevelFile file = catalogueLevel(1);
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::start(file, 1, error);
    if (!session) {
        state.SkipWithError("the level does not start");
        return;
    }
    sugar::Director* director = sugar::Director::getInstance();
    for (int i = 0; i < 600; ++i) director->mainLoop(1.0f / 60.0f);
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    std::uint64_t allocatingFrames = 0;
    for (auto _ : state) {
        const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
        director->mainLoop(1.0f / 60.0f);
        const std::uint64_t made = gAllocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    const auto perFrame = [frames](std::uint64_t n) {
        return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0;
    };
    state.counters["allocs/frame"] = perFrame(allocations);
    state.counters["allocating frames"] = perFrame(allocatingFrames);
}
BENCHMARK(BM_StillBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
