// The headless backend: runs the director with no window and no drawing, at a fixed frame of
// 1/60 s, so that game time is the frame count / 60 and every run is reproducible. Tests, the
// simulator and CI drive the game through it: run a scene, step frames, inject touches (design
// units) and keys, or run until a condition holds. Injected input is delivered at the start of
// the next frame, as a real backend's would be.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"

namespace sugar {

class HeadlessDriver {
public:
    static constexpr float FRAME_SECONDS = Director::FRAME_INTERVAL;

    // Resets the director to a fresh state with a 720 x 1280 window and no renderer.
    HeadlessDriver();
    // Resets the director again, so scenes and their nodes are released.
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    Director& director() { return *Director::getInstance(); }

    // Runs the scene (a new empty one when null) and steps one frame so that it is the running
    // scene and has entered. Returns the scene.
    Scene* runScene(RefPtr<Scene> scene = nullptr);

    // Runs `frames` frames of FRAME_SECONDS.
    void step(int frames = 1);
    // Steps until the condition holds (checked before each frame) or maxGameSeconds of game time
    // have passed; true when the condition held.
    // The condition is called directly, so that a caller that checks it on every frame pays
    // no indirection for it.
    template <class Condition>
    bool runUntil(const Condition& condition, double maxGameSeconds) {
        const auto limit = static_cast<std::uint64_t>(maxGameSeconds * 60.0 + 0.5);
        Director* d = Director::getInstance();
        for (std::uint64_t i = 0;; ++i) {
            if (condition()) return true;
            if (i >= limit) return false;
            d->mainLoop(FRAME_SECONDS);
            ++frames_;
        }
    }
    // Frames run by this driver, and game time = frames / 60.
    std::uint64_t frames() const { return frames_; }
    double gameTime() const { return static_cast<double>(frames_) * (1.0 / 60.0); }

    // Input, in design units; delivered at the start of the next frame.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Began and ended at one place, both in the next frame.
    void tap(const Vec2& location, int id = 0);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed and released, both in the next frame.
    void pressKey(KeyCode key);

private:
    std::uint64_t frames_ = 0;
};

}  // namespace sugar
