/*
 * Opens the SDL window with its GL context and turns queued SDL events into touches, wheel
 * scrolling, key presses and background notices. open builds the object step by step and returns
 * null at the first failure; the destructor undoes whatever was made. Mouse positions pass through
 * toDesign, which needs the window size, the framebuffer size and the letterbox, because these
 * differ on high-DPI and resized windows. pumpEvents keeps the touch, background and full-screen
 * state between calls.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "engine/core/Director.h"

namespace sugar {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "bad window size";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("no GL context: no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // From here on a failing return destroys w, and its destructor frees only the handles that
    // were already made.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("no GL context: the window cannot open (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no GL context: OpenGL 3.3 core is not available (") + SDL_GetError() + ")";
        return nullptr;
    }
    int stencilBits = 0;
    // The attributes above are requests; this asks the live context what it got. Nested clips
    // count in the stencil buffer, so fewer than 8 bits are refused.
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    if (stencilBits < 8) {
        error = "no GL context: no 8-bit stencil buffer";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Measured in framebuffer pixels, which can outnumber the window units asked for in options on
    // a high-DPI screen.
    w->startSize_ = w->framebufferSize();
    // Fixed for the window's life: 450 by 800 gives 0.5625, and viewport passes that on whatever
    // size the window is dragged to. The check at the top rules out a division by zero.
    w->aspect_ = static_cast<float>(options.width) / static_cast<float>(options.height);
    w->setIcon();
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up: quitting it unloads the GL driver, whose few allocations kept
    // for the process would then show as leaks of an unknown module under the leak checker.
}

// The game's icon, drawn here: a round candy with a highlight on a transparent ground.
void DesktopWindow::setIcon() {
    constexpr int side = 64;
    std::vector<Uint32> pixels(side * side, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 29.0f) continue;
            const float hx = static_cast<float>(x) - 22.0f, hy = static_cast<float>(y) - 20.0f;
            const bool highlight = hx * hx + hy * hy < 60.0f;
            // The colour shades with distance: red falls from about 228 in the middle to 172 at
            // the rim, where r is 29, while blue rises.
            const Uint32 red = highlight ? 255 : static_cast<Uint32>(230 - r * 2);
            const Uint32 green = highlight ? 230 : 60;
            const Uint32 blue = highlight ? 240 : static_cast<Uint32>(120 + r);
            pixels[static_cast<std::size_t>(y * side + x)] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    // The surface borrows the pixel vector instead of copying it, so pixels must outlive it. The
    // masks match the alpha, red, green, blue packing above.
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(pixels.data(), side, side, 32, side * 4, 0x00FF0000, 0x0000FF00,
                                                 0x000000FF, 0xFF000000);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

Size DesktopWindow::framebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size DesktopWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox DesktopWindow::viewport() const {
    const Size fb = framebufferSize();
    return computeLetterbox(static_cast<int>(fb.width), static_cast<int>(fb.height), aspect_);
}

// The sizes are read afresh on each call, so a mouse event after a resize is placed by the new
// letterbox.
Vec2 DesktopWindow::toDesign(int x, int y) const {
    return windowToDesign(Vec2(static_cast<float>(x), static_cast<float>(y)), windowSize(), framebufferSize(),
                          viewport(), Director::getInstance()->getDesignResolutionSize());
}

void DesktopWindow::present() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::pumpEvents(const WindowHooks& hooks) {
    Director* director = Director::getInstance();
    bool open = true;
    // Losing focus and being minimised can come as two events; the inBackground_ test lets only a
    // real change through, so a hook runs once per switch.
    const auto background = [&](bool goingAway) {
        if (goingAway == inBackground_) return;
        inBackground_ = goingAway;
        if (goingAway) {
            // The held touch is cancelled before the hook runs, because the button may come up
            // while another window has the focus.
            touch_.cancel();
            if (hooks.onBackground) hooks.onBackground();
        } else if (hooks.onForeground) {
            hooks.onForeground();
        }
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Closing only sets the flag, so the events still in the queue are handled before the
        // result is returned.
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                background(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                background(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) touch_.press(toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (touch_.isDown()) touch_.move(toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) touch_.release(toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            if (hooks.scrollRoot) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports its steps negated, so y = -1 counts as 1 here.
                const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                scrollAt(hooks.scrollRoot(), toDesign(x, y), steps);
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
                // A held key repeats its down event; without this test full screen would flip on
                // and off. The break also keeps the shortcut away from mapSdlKey.
                if (!e.key.repeat) toggleFullscreen();
                break;
            }
            const KeyCode code = mapSdlKey(key);
            if (code != KeyCode::None && !e.key.repeat) director->queueKeyPressed(code);
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) break;
            const KeyCode code = mapSdlKey(key);
            if (code != KeyCode::None) director->queueKeyReleased(code);
            break;
        }
        default: break;
        }
    }
    return open;
}

}  // namespace sugar
