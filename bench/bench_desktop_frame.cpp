// Cost of one displayed frame of the desktop game on catalogue level 8 (a full 9 x 9 board):
// the frame's logic (input, scheduler, actions, the layer's turn step) and the renderer's draw
// submission, with the board idle and while a cascade runs. Needs a display: run it under
// `xvfb-run -a build/bin/bench_desktop_frame` on a machine without one. The pictures are the
// game's art when MATCH3_ASSETS names it, else the tests' tiny atlas (plates and candies).
// Counters: draw calls and quads of the last frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/LevelSession.h"
#include "desktop/Atlases.h"
#include "desktop/TestArt.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "play/MatchGameLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Level 8 opened from its file: the level scene at once, without the start dialog.
const std::string kLevel = levelPathFor("8");

struct Game {
    std::string assets;
    std::unique_ptr<sugar::DesktopWindow> window;
    std::unique_ptr<sugar::GlRenderer> renderer;
    std::unique_ptr<LevelSession> session;
    std::string error;

    Game() {
        if (!std::getenv("MATCH3_ASSETS")) {
            assets = desktop_test::makeTempDir("bench");
            if (!desktop_test::writeTestAssets(assets, error)) return;
            sugar::FileUtils::getInstance().setAssetRoot(assets);
        }
        sugar::Director* d = sugar::Director::getInstance();
        d->reset();
        sugar::WindowOptions options;
        options.vsync = false;
        window = sugar::DesktopWindow::open(options, error);
        if (!window) return;
        renderer = std::make_unique<sugar::GlRenderer>();
        if (!renderer->init(error)) {
            renderer.reset();
            return;
        }
        d->setFrameSize(window->startSize());
        preloadAtlases();
        d->runWithScene(sugar::Scene::create());
        d->runFrame(kFrame);
        session = LevelSession::open(kLevel, 1, error);
        if (!session) return;
        waitForBoard();
    }
    ~Game() {
        session.reset();
        sugar::Director::getInstance()->reset();
        renderer.reset();
        window.reset();
        if (!assets.empty()) std::filesystem::remove_all(assets);
    }
    bool ready() const { return session && renderer && session->layer(); }

    // Frames until the board takes a move: the intro and its task dialog pass by themselves.
    void waitForBoard() {
        sugar::Director* d = sugar::Director::getInstance();
        for (int i = 0; i < 60 * 30 && !(session->layer() && session->layer()->isWaitingForInput()); ++i)
            d->runFrame(kFrame);
    }

    void frame(bool draw) {
        sugar::Director* d = sugar::Director::getInstance();
        d->runFrame(kFrame);
        if (!draw) return;
        renderer->setViewport(window->viewport());
        d->setRenderer(renderer.get());
        d->drawScene();
        d->setRenderer(nullptr);
    }

    // A swap that starts a cascade: the first one the board accepts, tried from the top.
    bool startCascade() {
        MatchGameLayer& layer = *session->layer();
        Board* board = layer.getCurrentBoard();
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 8; ++col) {
                const sugar::Vec2 a = layer.getCellWorldPos(board, {row, col});
                const sugar::Vec2 b = layer.getCellWorldPos(board, {row, col + 1});
                sugar::Director* d = sugar::Director::getInstance();
                d->queueTouchBegan(0, a);
                d->queueTouchMoved(0, b);
                d->queueTouchEnded(0, b);
                frame(false);
                if (layer.newTurnPending) return true;
            }
        }
        return false;
    }
};

Game& game() {
    static Game g;
    return g;
}

void report(benchmark::State& state) {
    state.counters["draw_calls"] = game().renderer->getDrawCalls();
    state.counters["quads"] = game().renderer->getQuads();
}

void BM_IdleFrameLogicAndDraw(benchmark::State& state) {
    if (!game().ready()) {
        state.SkipWithError(("no game: " + game().error).c_str());
        return;
    }
    for (auto _ : state) game().frame(true);
    report(state);
}
BENCHMARK(BM_IdleFrameLogicAndDraw)->Unit(benchmark::kMillisecond);

void BM_CascadeFrameLogicAndDraw(benchmark::State& state) {
    if (!game().ready()) {
        state.SkipWithError(("no game: " + game().error).c_str());
        return;
    }
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            state.PauseTiming();
            // A new attempt when the level is over, so every cascade has a board to play.
            if (game().session->stateName() != "playing") {
                std::string error;
                game().session.reset();
                game().session = LevelSession::open(kLevel, 1, error);
            }
            game().waitForBoard();
            game().startCascade();
            framesLeft = 90;  // a move's cascade lasts about 1.5 s
            state.ResumeTiming();
        }
        game().frame(true);
        --framesLeft;
    }
    report(state);
}
BENCHMARK(BM_CascadeFrameLogicAndDraw)->Unit(benchmark::kMillisecond);

// The same frames with the GPU work waited for (software GL does it all on the CPU).
void BM_IdleFrameRenderedToTheEnd(benchmark::State& state) {
    if (!game().ready()) {
        state.SkipWithError(("no game: " + game().error).c_str());
        return;
    }
    for (auto _ : state) {
        game().frame(true);
        glFinish();
    }
    report(state);
}
BENCHMARK(BM_IdleFrameRenderedToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
