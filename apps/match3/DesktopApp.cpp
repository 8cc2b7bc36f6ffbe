/*
 * Runs the desktop game from start to exit. runDesktopApp sets up the data folder, language, host
 * and sprite sheets in that order, because later steps read what earlier ones set. It then takes
 * one of three ways: a script without a window, a script in a window, or the play loop. The
 * Director singleton is shared by all of them and holds the running scene; the renderer is lent to
 * it only while a frame is drawn. The window paths take everything down in a fixed order at the
 * end.
 */
#include "desktop/DesktopApp.h"

#include <chrono>
#include <iterator>
#include <ctime>
#include <memory>
#include <thread>

#include "desktop/Frontend.h"
#include "desktop/LevelSession.h"
#include "desktop/Atlases.h"
#include "desktop/Script.h"
#include "desktop/ScriptRunner.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/SdlMixerAudio.h"
#include "level/Level.h"
#include "engine/core/HostRuntime.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "host/RecordingHost.h"
#include "meta/ShopRouting.h"
#include "pro/Clock.h"
#include "pro/GameLanguages.h"

namespace {

using Clock = std::chrono::steady_clock;

// At most this many game steps catch up one late displayed frame: after a long stall (a
// debugger, a dragged window) the game slows down instead of jumping ahead.
constexpr int kMaxStepsPerFrame = 4;

// Points the writable path and the settings file into --data-dir. It must run before the language
// is read from the settings and before installHost asks for the writable path. Without the option
// the defaults stay.
bool prepareData(const AppOptions& o, std::FILE* err) {
    if (o.dataDir.empty()) return true;
    if (!sugar::FileUtils::createDirectories(o.dataDir)) {
        std::fprintf(err, "match3: --data-dir %s: cannot be created\n", o.dataDir.c_str());
        return false;
    }
    std::string dir = o.dataDir;
    // The paths are built by plain joining, so "saves" must become "saves/" to give
    // "saves/settings.dat".
    if (dir.back() != '/') dir += '/';
    sugar::FileUtils::getInstance().setWritablePath(dir);
    sugar::Settings::getInstance().setFilePath(dir + "settings.dat");
    return true;
}

void storeSettings() { sugar::Settings::getInstance().flush(); }

// The host the game talks to: the desktop one, a recording one for scripts, or one without any
// method (the game must run on a host that offers nothing). Analytics go to the data folder.
void installHost(const AppOptions& o) {
    if (o.host == "record") {
        sugar::setHostRuntime(RecordingHost::create());
    } else if (o.host == "none") {
        sugar::setHostRuntime(std::make_shared<sugar::HostRuntime>());
    } else {
        sugar::setHostRuntime(DesktopHost::create(sugar::FileUtils::getInstance().getWritablePath() + "analytics.jsonl"));
    }
    // Comes after the runtime is installed, so the bridge starts with the chosen host in place.
    HostBridge::init();
}

// Sound is optional: when the mixer cannot be created, a message is printed and the game goes on
// without a backend.
void installAudio(std::FILE* err) {
    std::string error;
    std::unique_ptr<sugar::SdlMixerAudio> mixer = sugar::SdlMixerAudio::create(error);
    if (!mixer) {
        std::fprintf(err, "match3: %s; the game stays silent\n", error.c_str());
        return;
    }
    sugar::setAudioBackend(std::move(mixer));
}

// Shared by the headless and the window path. An unreadable or malformed script gives 2 before any
// command runs; otherwise the runner's own code is returned.
int runScript(const AppOptions& o, Frontend& frontend, std::FILE* out, std::FILE* err) {
    const auto text = sugar::FileUtils::readFile(o.script);
    if (!text) {
        std::fprintf(err, "match3: %s: the script cannot be read\n", o.script.c_str());
        return 2;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(*text, commands, error)) {
        std::fprintf(err, "%s: %s\n", o.script.c_str(), error.c_str());
        return 2;
    }
    // The seed defaults to 1 rather than the clock, so a script plays the same way on each run.
    ScriptRunner runner(frontend, o.seed.value_or(1u), out, err);
    runner.onQuit = storeSettings;
    return runner.run(commands);
}

// Plays in real time until the window closes. `next` is the time at which the next game step is
// due; each pass sleeps until then, runs the steps that are due and draws once.
int playLoop(const AppOptions& o, sugar::DesktopWindow& window, sugar::GlRenderer& renderer, std::FILE* err) {
    std::string error;
    const unsigned seed = o.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
    std::unique_ptr<LevelSession> session = LevelSession::open(o.level, seed, error);
    if (!session) {
        std::fprintf(err, "match3: %s\n", error.c_str());
        return 2;
    }
    sugar::Director* d = sugar::Director::getInstance();
    // The hooks keep this bare pointer, so the session must live until the event loop has ended.
    LevelSession* live = session.get();
    sugar::WindowHooks hooks;
    hooks.onBackground = [d, live] {
        d->pause();
        sugar::audio().pauseMusic();
        sugar::audio().pauseAllEffects();
        // The level is looked up when the event comes, since it can change or be absent. Leaving
        // passes true and returning passes false, both with the time from the same clock.
        if (Level* level = live->level()) level->set_time(pro::Clock::now(), true);
    };
    hooks.onForeground = [d, live] {
        d->resume();
        sugar::audio().resumeMusic();
        sugar::audio().resumeAllEffects();
        if (Level* level = live->level()) level->set_time(pro::Clock::now(), false);
    };
    // Asks for the scene on each call, because a stored pointer would go stale when the scene is
    // replaced.
    hooks.scrollRoot = [d]() -> sugar::Node* { return d->getRunningScene(); };

    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Frontend::kFrameSeconds));
    Clock::time_point next = Clock::now();
    Clock::time_point statsStart = next;
    int statsFrames = 0;
    double logicSeconds = 0, drawSeconds = 0;
    while (window.pumpEvents(hooks)) {
        const Clock::time_point now = Clock::now();
        if (now < next) {
            // No vsync (a virtual display): wait for the frame's time instead of spinning.
            std::this_thread::sleep_for(next - now);
        }
        int steps = 0;
        const Clock::time_point logicStart = Clock::now();
        // Runs one step for each interval that has passed. With a step of about 16.7 ms, a frame
        // 40 ms late runs three steps, due at 0, 16.7 and 33.3 ms.
        while (Clock::now() >= next && steps < kMaxStepsPerFrame) {
            d->runFrame(Frontend::kFrameSeconds);
            next += step;
            ++steps;
        }
        // Still behind after the full four steps, so the rest of the delay is dropped. A 200 ms
        // stall runs about 67 ms of game time and then starts afresh one step from now; otherwise
        // the game would run fast until it caught up.
        if (steps == kMaxStepsPerFrame && Clock::now() >= next) next = Clock::now() + step;
        const Clock::time_point drawStart = Clock::now();
        renderer.setViewport(window.viewport());
        d->setRenderer(&renderer);
        d->drawScene();
        d->setRenderer(nullptr);
        // Taken before present(), so waiting for the display does not count as drawing time. The
        // sleep above is likewise left out of the logic time.
        const Clock::time_point drawEnd = Clock::now();
        window.present();
        logicSeconds += std::chrono::duration<double>(drawStart - logicStart).count();
        drawSeconds += std::chrono::duration<double>(drawEnd - drawStart).count();
        ++statsFrames;
        const double elapsed = std::chrono::duration<double>(Clock::now() - statsStart).count();
        if (o.stats && elapsed >= 1.0) {
            // The times are averages per displayed frame: 0.12 s of logic over 60 frames prints as
            // 2.00 ms.
            std::fprintf(err, "fps %.1f  draw calls %d  quads %d  logic %.2f ms  draw %.2f ms\n", statsFrames / elapsed,
                         renderer.getDrawCalls(), renderer.getQuads(), logicSeconds * 1000.0 / statsFrames,
                         drawSeconds * 1000.0 / statsFrames);
            statsStart = Clock::now();
            statsFrames = 0;
            logicSeconds = drawSeconds = 0;
        }
    }
    storeSettings();
    // Ends the session while the Director and the window still exist, since its destructor
    // replaces the running scene.
    session.reset();
    return 0;
}

}  // namespace

int runDesktopApp(const AppOptions& o, std::FILE* out, std::FILE* err) {
    if (!prepareData(o, err)) return 2;
    // The player's language (English unless chosen otherwise) from the stored settings.
    pro::initGameLocalization();
    installHost(o);
    meta::registerShopRoutes();
    sugar::Director* d = sugar::Director::getInstance();
    d->setDesignResolutionSize(sugar::Director::DESIGN_WIDTH, sugar::Director::DESIGN_HEIGHT);
    d->setAnimationInterval(Frontend::kFrameSeconds);
    // As the splash would: the sprite sheets are in the cache before any scene needs them.
    const int atlases = preloadAtlases();
    if (atlases == 0) std::fprintf(err, "match3: no sprite sheet found; pictures draw as nothing\n");

    // The headless path opens no window, renderer or audio. The frame size comes straight from the
    // options, as there is no window to ask.
    if (o.headless) {
        d->setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});
        d->runWithScene(sugar::Scene::create());
        HeadlessFrontend frontend;
        frontend.step(1);
        const int code = runScript(o, frontend, out, err);
        d->reset();
        return code;
    }

    sugar::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    // A script runs as fast as it can; play keeps to the display's 60 frames a second.
    wo.vsync = o.script.empty();
    std::string error;
    std::unique_ptr<sugar::DesktopWindow> window = sugar::DesktopWindow::open(wo, error);
    if (!window) {
        std::fprintf(err, "match3: %s\n", error.c_str());
        return 1;
    }
    // Declared after the window, so an early return destroys the renderer first, while the window
    // still exists.
    auto renderer = std::make_unique<sugar::GlRenderer>();
    if (!renderer->init(error)) {
        std::fprintf(err, "match3: no GL context: %s\n", error.c_str());
        return 1;
    }
    // The screen metrics come from the size the game started with; letterboxing keeps them.
    d->setFrameSize(window->startSize());
    installAudio(err);
    d->runWithScene(sugar::Scene::create());
    // One frame runs on the empty scene before the script or the level starts, as the headless
    // path does with step(1).
    d->runFrame(Frontend::kFrameSeconds);

    int code = 0;
    if (!o.script.empty()) {
        WindowFrontend frontend(*window, *renderer);
        code = runScript(o, frontend, out, err);
    } else {
        code = playLoop(o, *window, *renderer, err);
    }
    // The scenes go first, so that whatever they call while being torn down still finds audio,
    // host and renderer. The renderer goes before the window whose GL context it uses.
    d->reset();
    sugar::setAudioBackend(nullptr);
    sugar::setHostRuntime(nullptr);
    renderer.reset();
    window.reset();
    return code;
}
