/*
 * Advances the game frame by frame for scripts and takes pictures of it, either with no window or
 * through the window's GL renderer.
 */
#include "desktop/Frontend.h"

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Image.h"

bool HeadlessFrontend::step(int frames) {
    sugar::Director* d = sugar::Director::getInstance();
    for (int i = 0; i < frames; ++i) d->runFrame(kFrameSeconds);
    return true;
}

bool HeadlessFrontend::shot(const std::string&, std::string& error) {
    error = "shot: nothing is drawn under --headless (run the script with a window)";
    return false;
}

void WindowFrontend::draw() {
    sugar::Director* d = sugar::Director::getInstance();
    renderer_.setViewport(window_.viewport());
    d->setRenderer(&renderer_);
    d->drawScene();
    d->setRenderer(nullptr);
}

bool WindowFrontend::step(int frames) {
    sugar::Director* d = sugar::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // Events are handled before each frame, so closing the window stops a long step early.
        if (!window_.pumpEvents({})) return false;
        d->runFrame(kFrameSeconds);
        // The count carries over between calls: two calls of step(4) show one frame, the sixth.
        if (++framesSinceDraw_ >= kScriptDrawEvery) {
            framesSinceDraw_ = 0;
            draw();
            window_.present();
        }
    }
    return true;
}

bool WindowFrontend::shot(const std::string& path, std::string& error) {
    // Draws anew, because step() shows only some frames and the last one drawn may be old.
    draw();
    sugar::Image image;
    // Read back before present(), since the back buffer's content is undefined after a swap.
    if (!renderer_.readViewport(image)) {
        error = "shot: the frame cannot be read back";
        return false;
    }
    window_.present();
    if (!sugar::writePngFile(path, image, error)) {
        error = "shot: " + error;
        return false;
    }
    return true;
}
