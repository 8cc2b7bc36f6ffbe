// The director: the scene stack, the frame loop and the design resolution. There is one for the
// process (created on first use), and a thread may have one of its own for as long as a
// Director::ThreadScope lives on it, so that attempts on several threads never share scenes,
// timers, actions or listeners. One frame (mainLoop) = apply a pending scene change, dispatch the input
// the backend queued, run the functions posted to the main thread, the scheduler (per-frame
// updates and timers), the actions, then draw if a renderer is set. Scene changes requested
// during a frame take effect at the start of the next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"

namespace sugar {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static constexpr float DESIGN_WIDTH = 720.0f;
    static constexpr float DESIGN_HEIGHT = 1280.0f;
    static constexpr float FRAME_INTERVAL = 1.0f / 60.0f;  // seconds

    // This thread's own director while a ThreadScope lives on it, else the process's. Nearly
    // every node operation asks for it, so the usual case is one thread-local read.
    static Director* getInstance() {
        if (Director* d = threadDirector_) return d;
        return processInstance();
    }

    // Gives the thread that makes it a director of its own until it goes; then the thread is
    // back on the one it had. Everything the thread made on its director (nodes, pooled ones
    // too) must be gone before the scope ends: a node's destructor calls into the director.
    class ThreadScope {
    public:
        ThreadScope();
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

    private:
        Director* own;
        Director* previous;
    };

    // --- scenes ---
    // Starts the first scene (with a scene already running it acts as replaceScene).
    void runWithScene(RefPtr<Scene> scene);
    // The running scene exits and is cleaned up; the new one enters.
    void replaceScene(RefPtr<Scene> scene);
    // The running scene exits (kept, not cleaned up); the new one enters on top.
    void pushScene(RefPtr<Scene> scene);
    // The top scene exits and is cleaned up; the one below enters again. Popping the last scene
    // leaves no running scene.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    std::size_t getSceneStackSize() const { return sceneStack_.size(); }

    // --- frame loop ---
    // One frame: runFrame(dt) then drawScene().
    void mainLoop(float dt);
    // The frame without drawing: a backend that runs several game steps per displayed frame
    // draws only the last.
    void runFrame(float dt);
    // Hands the running scene to the renderer (nothing without one).
    void drawScene();
    // While paused, frames still dispatch input and posted functions but the scheduler and the
    // actions stand still.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // Seconds of game time: the sum of the dt of all frames run so far.
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the current (or last) frame.
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    // Not owned; null (the default) draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- screen: design resolution with the exact-fit policy ---
    // The design area stretches to the whole window in both directions.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    // The window (frame) size in pixels.
    void setFrameSize(const Size& pixels);
    Size getFrameSize() const { return frameSize_; }
    // Under exact fit the whole design area is visible: both equal the design size.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Window pixels (origin top left, y down) to design units (origin bottom left, y up) and back.
    Vec2 convertWindowToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToWindow(const Vec2& design) const;

    // --- input from the backend (thread-safe; delivered at the start of the next frame) ---
    void queueTouchBegan(int id, const Vec2& designLocation);
    void queueTouchMoved(int id, const Vec2& designLocation);
    void queueTouchEnded(int id, const Vec2& designLocation);
    void queueTouchCancelled(int id, const Vec2& designLocation);
    void queueKeyPressed(KeyCode key);
    void queueKeyReleased(KeyCode key);

    // Back to the state of a fresh start: scenes exit and are dropped, timers, actions,
    // listeners, posted functions and queued input are cleared, clocks and screen settings reset.
    void reset();

private:
    Director();
    ~Director();

    // The process's director, created on first use; it becomes the asking thread's until a
    // ThreadScope on that thread replaces it.
    static Director* processInstance();
    static constinit thread_local Director* threadDirector_;

    struct InputEvent {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
        Kind kind;
        int id = 0;
        Vec2 location;
        KeyCode key = KeyCode::None;
    };

    void queueInput(const InputEvent& event);
    void dispatchQueuedInput();
    void applySceneChange();
    void requestSceneChange(RefPtr<Scene> next, bool cleanupOld);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;

    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sceneChangePending_ = false;
    bool cleanupOldScene_ = false;

    bool paused_ = false;
    float animationInterval_ = FRAME_INTERVAL;
    double totalTime_ = 0.0;
    std::uint64_t totalFrames_ = 0;
    float deltaTime_ = 0.0f;

    Size designSize_{DESIGN_WIDTH, DESIGN_HEIGHT};
    Size frameSize_{DESIGN_WIDTH, DESIGN_HEIGHT};

    std::mutex inputMutex_;
    std::vector<InputEvent> inputQueue_;
    // Whether inputQueue_ may hold events: a frame without input takes no lock.
    std::atomic<bool> inputQueued_{false};
};

// Posts fn to run on the main thread at the start of the next frame (thread-safe).
void runOnMainThread(std::function<void()> fn);

}  // namespace sugar
