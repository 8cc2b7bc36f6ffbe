// The desktop backend's window: an SDL2 window with an OpenGL 3.3 core context (8-bit colour
// and stencil, 24-bit depth, vsync), resizable and high-DPI aware, letterboxed to the aspect it
// opened with. It turns SDL events into engine input (mouse as the single touch, Escape and
// Backspace as Back, the wheel on scroll views), toggles full screen on F11 and Alt+Enter, and
// reports focus loss and minimising as the app going to the background.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/desktop/InputMapping.h"
#include "engine/desktop/Letterbox.h"

struct SDL_Window;

namespace sugar {

class Node;

struct WindowOptions {
    int width = 450;  // window size at start, in window pixels
    int height = 800;
    std::string title = "Marblebay2";
    bool vsync = true;
    bool visible = true;
};

struct WindowHooks {
    std::function<void()> onBackground;  // focus lost or minimised
    std::function<void()> onForeground;  // focus back
    std::function<Node*()> scrollRoot;   // where the wheel looks for scroll views
};

class DesktopWindow {
public:
    // Null with a message ("no GL context: ...") when SDL, the window or a GL 3.3 core context
    // cannot be had (no display, no GL).
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event; false once the window was asked to close.
    bool pumpEvents(const WindowHooks& hooks);
    // The letterboxed design area in the current framebuffer.
    Letterbox viewport() const;
    // The size the game started with: the screen metrics are computed from it and stay valid.
    Size startSize() const { return startSize_; }
    Size framebufferSize() const;
    Size windowSize() const;
    void present();
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }

private:
    DesktopWindow() = default;
    Vec2 toDesign(int x, int y) const;
    void setIcon();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    Size startSize_;
    float aspect_ = 450.0f / 800.0f;
    bool fullscreen_ = false;
    bool inBackground_ = false;
    MouseTouch touch_;
};

}  // namespace sugar
