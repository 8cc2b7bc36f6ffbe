// Window geometry of the desktop backend, kept free of SDL and GL so it can be tested: the
// letterboxed rectangle that shows the design area at the aspect the game started with, and the
// mapping of a window point (pixels, y down) to design units (y up) through that rectangle.
#pragma once

#include "engine/core/Geometry.h"

namespace sugar {

struct Letterbox {
    int x = 0, y = 0;          // bottom-left corner in the framebuffer, pixels (y up)
    int width = 0, height = 0;  // pixels
};

// The largest rectangle of the given aspect (width / height) centred in a framebuffer of
// fbWidth x fbHeight pixels; bars fill the rest. A zero or negative size gives an empty box.
Letterbox computeLetterbox(int fbWidth, int fbHeight, float aspect);

// A point in window coordinates (pixels of the window, origin top left, y down) to design units
// (origin bottom left, y up). windowSize and framebufferSize differ on high-DPI screens. Points
// on the bars map outside 0..design; the caller decides what to do with them.
Vec2 windowToDesign(const Vec2& windowPoint, const Size& windowSize, const Size& framebufferSize,
                    const Letterbox& box, const Size& designSize);

}  // namespace sugar
