/*
 * Runs the frame loop and owns the scene stack, timers, actions and event dispatcher. Scene calls
 * change the stack at once but only record a request; the next runFrame makes the switch, so a
 * scene is not torn down in the middle of its own callback. Input is queued under a lock and
 * dispatched in order by runFrame. reset takes everything down and restores the defaults.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace sugar {

// Each thread has its own pointer. constinit guarantees it starts as null without any run-time
// initialisation.
constinit thread_local Director* Director::threadDirector_ = nullptr;

Director* Director::processInstance() {
    // Never destroyed: nodes still alive at exit call back into it from their destructors.
    static Director* instance = new Director();
    threadDirector_ = instance;
    return instance;
}

// Remembers the director it displaces, so scopes can nest and must end in reverse order.
Director::ThreadScope::ThreadScope() : own(new Director()), previous(threadDirector_) { threadDirector_ = own; }

Director::ThreadScope::~ThreadScope() {
    // Runs while own is still the thread's director, so nodes that call back during teardown reach
    // it and not the previous one.
    own->reset();
    threadDirector_ = previous;
    delete own;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// Defined here because unique_ptr needs the complete scheduler, action manager and dispatcher
// types to delete them.
Director::~Director() = default;

// --- scenes ---

void Director::requestSceneChange(RefPtr<Scene> next, bool cleanupOld) {
    // Several requests in one frame: the old scene is cleaned up if any request asked for it
    // while it was the one leaving.
    if (!sceneChangePending_) {
        cleanupOldScene_ = cleanupOld;
    } else {
        cleanupOldScene_ = cleanupOldScene_ || cleanupOld;
    }
    nextScene_ = std::move(next);
    sceneChangePending_ = true;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (!sceneStack_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    sceneStack_.push_back(scene);
    requestSceneChange(std::move(scene), false);
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (sceneStack_.empty()) {
        runWithScene(std::move(scene));
        return;
    }
    // Only the scene that is running when the change applies gets cleaned; a scene pushed and
    // replaced within one frame never entered.
    const bool replacingRunning = sceneStack_.back() == runningScene_;
    sceneStack_.back() = scene;
    // Replacing running A with B and then B with C in one frame still cleans up A: the second call
    // sees B on top, not A, but the flag from the first call is kept.
    requestSceneChange(std::move(scene), replacingRunning || cleanupOldScene_);
}

void Director::pushScene(RefPtr<Scene> scene) {
    if (!scene) return;
    sceneStack_.push_back(scene);
    // No clean-up is asked for, as the old scene stays on the stack to be returned to.
    requestSceneChange(std::move(scene), false);
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    // Must be read before pop_back removes the entry it compares.
    const bool poppingRunning = sceneStack_.back() == runningScene_;
    sceneStack_.pop_back();
    // Popping the last scene requests null, which leaves no scene running.
    RefPtr<Scene> next = sceneStack_.empty() ? nullptr : sceneStack_.back();
    requestSceneChange(std::move(next), poppingRunning || cleanupOldScene_);
}

void Director::popToRootScene() {
    while (sceneStack_.size() > 1) popScene();
}

void Director::applySceneChange() {
    if (!sceneChangePending_) return;
    // The request is taken out before any scene callback runs, so a change asked for in onExit or
    // onEnter is kept for the next frame.
    sceneChangePending_ = false;
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = nullptr;
    const bool cleanupOld = cleanupOldScene_;
    cleanupOldScene_ = false;
    // A push and a pop within one frame end up here, and the running scene notices nothing.
    if (next == runningScene_) return;

    // Holds the old scene until this function returns, even after runningScene_ lets go of it.
    RefPtr<Scene> old = runningScene_;
    if (old) {
        // Ends touches in progress before the old scene exits, so they do not carry over to the
        // next one.
        eventDispatcher_->cancelAllTouches();
        old->onExitTransitionDidStart();
        old->onExit();
        // A scene still on the stack (pushed over) is kept; others are done for good.
        const bool stillStacked = std::find(sceneStack_.begin(), sceneStack_.end(), old) != sceneStack_.end();
        if (cleanupOld && !stillStacked) old->cleanup();
    }
    runningScene_ = next;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

// --- frame loop ---

void Director::mainLoop(float dt) {
    runFrame(dt);
    drawScene();
}

// The scene change comes first, so this frame's input and timers meet the new scene. Pausing skips
// only timers and actions; scene changes, input, posted functions and the time and frame counters
// go on.
void Director::runFrame(float dt) {
    deltaTime_ = dt;
    applySceneChange();
    dispatchQueuedInput();
    scheduler_->runFunctionsPostedToMainThread();
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    totalTime_ += static_cast<double>(dt);
    ++totalFrames_;
}

void Director::drawScene() {
    if (renderer_ && runningScene_) {
        renderer_->beginFrame();
        runningScene_->visit(*renderer_, AffineTransform::IDENTITY);
        renderer_->endFrame();
    }
}

// --- screen ---

void Director::setDesignResolutionSize(float width, float height) {
    // Sizes that are not positive are ignored, because the conversions below divide by the design
    // size and by scales made from the frame size.
    if (width > 0.0f && height > 0.0f) designSize_ = {width, height};
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width > 0.0f && pixels.height > 0.0f) frameSize_ = pixels;
}

// Window y grows downwards and design y upwards, hence the flip. With a 960x640 frame and a
// 480x320 design the scale is 2, so pixel (100, 40) becomes (50, 300).
Vec2 Director::convertWindowToDesign(const Vec2& pixel) const {
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    return {pixel.x / sx, (frameSize_.height - pixel.y) / sy};
}

// The inverse mapping: with the same sizes, (50, 300) goes back to (100, 40).
Vec2 Director::convertDesignToWindow(const Vec2& design) const {
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    return {design.x * sx, frameSize_.height - design.y * sy};
}

// --- input ---

void Director::queueInput(const InputEvent& event) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    inputQueue_.push_back(event);
    inputQueued_.store(true, std::memory_order_release);
}

void Director::queueTouchBegan(int id, const Vec2& p) { queueInput({InputEvent::Kind::TouchBegan, id, p}); }
void Director::queueTouchMoved(int id, const Vec2& p) { queueInput({InputEvent::Kind::TouchMoved, id, p}); }
void Director::queueTouchEnded(int id, const Vec2& p) { queueInput({InputEvent::Kind::TouchEnded, id, p}); }
void Director::queueTouchCancelled(int id, const Vec2& p) { queueInput({InputEvent::Kind::TouchCancelled, id, p}); }
void Director::queueKeyPressed(KeyCode key) { queueInput({InputEvent::Kind::KeyPressed, 0, {}, key}); }
void Director::queueKeyReleased(KeyCode key) { queueInput({InputEvent::Kind::KeyReleased, 0, {}, key}); }

void Director::dispatchQueuedInput() {
    // Idle frames skip the mutex. An event queued just after this check waits for the next frame.
    if (!inputQueued_.load(std::memory_order_acquire)) return;
    std::vector<InputEvent> batch;
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        // Handlers run after the lock is released, so they may queue input themselves without a
        // deadlock; it is dispatched next frame.
        batch.swap(inputQueue_);
        // Cleared under the lock, so it cannot wipe out the flag of an event queued after the
        // swap.
        inputQueued_.store(false, std::memory_order_relaxed);
    }
    EventDispatcher& d = *eventDispatcher_;
    for (const InputEvent& e : batch) {
        switch (e.kind) {
            case InputEvent::Kind::TouchBegan: d.dispatchTouchBegan(e.id, e.location); break;
            case InputEvent::Kind::TouchMoved: d.dispatchTouchMoved(e.id, e.location); break;
            case InputEvent::Kind::TouchEnded: d.dispatchTouchEnded(e.id, e.location); break;
            case InputEvent::Kind::TouchCancelled: d.dispatchTouchCancelled(e.id, e.location); break;
            case InputEvent::Kind::KeyPressed: d.dispatchKeyPressed(e.key); break;
            case InputEvent::Kind::KeyReleased: d.dispatchKeyReleased(e.key); break;
        }
    }
}

// --- reset ---

void Director::reset() {
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        inputQueue_.clear();
        inputQueued_.store(false, std::memory_order_relaxed);
    }
    RefPtr<Scene> running = std::move(runningScene_);
    runningScene_ = nullptr;
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    // Every scene, running or stacked, is done for good.
    std::vector<RefPtr<Scene>> stack = std::move(sceneStack_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    sceneStack_.clear();
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = nullptr;
    sceneChangePending_ = false;
    cleanupOldScene_ = false;
    if (running) running->cleanup();
    for (auto& s : stack) {
        // The running scene was cleaned up just above and is usually on the stack as well.
        if (s != running) s->cleanup();
    }
    if (next && next != running) next->cleanup();
    // Dropping these references may destroy nodes, so it happens before the managers are emptied;
    // whatever the destructors leave there is cleared below.
    running = nullptr;
    stack.clear();
    next = nullptr;

    scheduler_->unscheduleAll();
    scheduler_->clearFunctionsPostedToMainThread();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    scheduler_->setTimeScale(1.0f);

    renderer_ = nullptr;
    paused_ = false;
    animationInterval_ = FRAME_INTERVAL;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    deltaTime_ = 0.0f;
    designSize_ = {DESIGN_WIDTH, DESIGN_HEIGHT};
    frameSize_ = {DESIGN_WIDTH, DESIGN_HEIGHT};
}

void runOnMainThread(std::function<void()> fn) {
    // The function runs in runFrame after input and before timers, also while paused.
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace sugar
