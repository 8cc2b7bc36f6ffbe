// What the scripted driver and the game loop need of a backend: run game frames at the fixed
// step, and take a picture of the frame as drawn. Two of them: headless (no window; a shot is
// an error) and the window (frames drawn through the GL renderer).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Director.h"

namespace sugar {
class DesktopWindow;
class GlRenderer;
}  // namespace sugar

class Frontend {
public:
    static constexpr float kFrameSeconds = sugar::Director::FRAME_INTERVAL;

    virtual ~Frontend() = default;
    // Runs `frames` frames of exactly 1/60 s. False when the window was closed meanwhile.
    virtual bool step(int frames) = 0;
    // Draws the current frame and writes it as PNG; false with a message otherwise.
    virtual bool shot(const std::string& path, std::string& error) = 0;
};

class HeadlessFrontend : public Frontend {
public:
    bool step(int frames) override;
    bool shot(const std::string& path, std::string& error) override;
};

class WindowFrontend : public Frontend {
public:
    // Shows every this many-th frame while a script runs, so a watcher sees it move without
    // the software GL of CI drawing every one of thousands of frames.
    static constexpr int kScriptDrawEvery = 6;

    WindowFrontend(sugar::DesktopWindow& window, sugar::GlRenderer& renderer) : window_(window), renderer_(renderer) {}
    bool step(int frames) override;
    bool shot(const std::string& path, std::string& error) override;
    // Draws the running scene into the window's letterboxed viewport (not presented).
    void draw();

private:
    sugar::DesktopWindow& window_;
    sugar::GlRenderer& renderer_;
    int framesSinceDraw_ = 0;
};
