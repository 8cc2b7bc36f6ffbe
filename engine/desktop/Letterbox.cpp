/*
 * Fits the design area into the framebuffer and maps window points back through the resulting box.
 * The two functions must be given the same framebuffer size, or clicks land beside what is drawn.
 */
#include "engine/desktop/Letterbox.h"

#include <cmath>

namespace sugar {

Letterbox computeLetterbox(int fbWidth, int fbHeight, float aspect) {
    Letterbox box;
    // Written as a negated comparison so that a NaN aspect is refused too.
    if (fbWidth <= 0 || fbHeight <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect)) return box;
    const float frameAspect = static_cast<float>(fbWidth) / static_cast<float>(fbHeight);
    if (frameAspect > aspect) {
        // Wider than the game: bars left and right.
        box.height = fbHeight;
        // For 1920 x 1080 at aspect 0.5625 the width is 607.5, rounded to 608, which leaves a bar
        // of 656 pixels on either side.
        box.width = static_cast<int>(std::lround(static_cast<float>(fbHeight) * aspect));
    } else {
        box.width = fbWidth;
        box.height = static_cast<int>(std::lround(static_cast<float>(fbWidth) / aspect));
    }
    // Extreme aspects can round a side to 0; one pixel keeps the box usable as a divisor in
    // windowToDesign.
    if (box.width < 1) box.width = 1;
    if (box.height < 1) box.height = 1;
    box.x = (fbWidth - box.width) / 2;
    box.y = (fbHeight - box.height) / 2;
    return box;
}

Vec2 windowToDesign(const Vec2& windowPoint, const Size& windowSize, const Size& framebufferSize,
                    const Letterbox& box, const Size& designSize) {
    // With no area to map through, the answer is a point outside the design area, so it hits
    // nothing there.
    if (windowSize.width <= 0 || windowSize.height <= 0 || box.width <= 0 || box.height <= 0) return Vec2(-1, -1);
    // Window points to framebuffer pixels, y flipped to point up.
    const float px = windowPoint.x * framebufferSize.width / windowSize.width;
    const float py = framebufferSize.height - windowPoint.y * framebufferSize.height / windowSize.height;
    return {(px - static_cast<float>(box.x)) * designSize.width / static_cast<float>(box.width),
            (py - static_cast<float>(box.y)) * designSize.height / static_cast<float>(box.height)};
}

}  // namespace sugar
