// A push button: frames for the normal, pressed and disabled looks, an optional title (text,
// font, size, colour) and the widget's touch handling: the click callback runs only when a
// touch that began on the button ends on it. Headless it is plain data plus that behaviour.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Widget.h"

namespace sugar {

class Button : public Widget {
public:
    static RefPtr<Button> create(const std::string& normalFrame = "", const std::string& pressedFrame = "",
                                 const std::string& disabledFrame = "");
    bool init() override;

    // Takes the normal frame's size as content size.
    void loadTextures(const std::string& normalFrame, const std::string& pressedFrame,
                      const std::string& disabledFrame);
    void loadTextureNormal(const std::string& frame);
    void loadTexturePressed(const std::string& frame) { pressedFrame_ = frame; }
    void loadTextureDisabled(const std::string& frame) { disabledFrame_ = frame; }
    const std::string& getNormalFrame() const { return normalFrame_; }
    const std::string& getPressedFrame() const { return pressedFrame_; }
    const std::string& getDisabledFrame() const { return disabledFrame_; }
    // The frame a renderer shows now: disabled, pressed (while highlighted) or normal; an empty
    // pressed or disabled frame falls back to the normal one.
    const std::string& getCurrentFrame() const;

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

    // The renderer scales the pressed button by 1 + zoomScale when pressed actions are on.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

private:
    std::string normalFrame_;
    std::string pressedFrame_;
    std::string disabledFrame_;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 24.0f;
    Color3B titleColor_ = Color3B::WHITE;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace sugar
