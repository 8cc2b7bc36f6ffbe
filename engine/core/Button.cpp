/*
 * Sets up a touchable widget and decides which frame it shows. create runs init first and loads
 * textures only if a normal frame is named, so a frameless button keeps its inherited size. Only
 * the normal frame sets the content size; getCurrentFrame picks among the stored names from the
 * enabled and highlighted state.
 */
#include "engine/core/Button.h"

#include <cmath>

#include "engine/core/SpriteFactory.h"

namespace sugar {

RefPtr<Button> Button::create(const std::string& normalFrame, const std::string& pressedFrame,
                              const std::string& disabledFrame) {
    RefPtr<Button> button = makeInit<Button>();
    if (button && !normalFrame.empty()) button->loadTextures(normalFrame, pressedFrame, disabledFrame);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normalFrame, const std::string& pressedFrame,
                          const std::string& disabledFrame) {
    loadTextureNormal(normalFrame);
    pressedFrame_ = pressedFrame;
    disabledFrame_ = disabledFrame;
}

void Button::loadTextureNormal(const std::string& frame) {
    normalFrame_ = frame;
    setContentSize(pictureSizeOrDefault(frame));
}

const std::string& Button::getCurrentFrame() const {
    // Disabled is tested first, so a button switched off while highlighted does not show its
    // pressed frame.
    if (!isEnabled()) return disabledFrame_.empty() ? normalFrame_ : disabledFrame_;
    if (isHighlighted() && !pressedFrame_.empty()) return pressedFrame_;
    return normalFrame_;
}

void Button::setTitleFontSize(float size) {
    // Zero, negative, infinite or NaN sizes are ignored and the last good size stays.
    if (size > 0.0f && std::isfinite(size)) titleFontSize_ = size;
}

void Button::setZoomScale(float scale) {
    if (std::isfinite(scale)) zoomScale_ = scale;
}

}  // namespace sugar
