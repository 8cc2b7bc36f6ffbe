// A text node: the text, its font (a bitmap font's logical name such as "Font/fnt_common.fnt",
// a TrueType file, or a system font name), size, text colour, outline, alignment and the box
// it is laid out in. Plain data for a renderer; headless, the content size is an estimate
// from the text (see estimateContentSize) so that layout code has sensible numbers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Node.h"

namespace sugar {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    enum class FontKind { Bitmap, TrueType, System };

    // Nominal size of a bitmap font's line, in design units, until a renderer measures it.
    static constexpr float DEFAULT_BITMAP_FONT_SIZE = 32.0f;
    // Estimated glyph advance and line height as parts of the font size.
    static constexpr float ESTIMATED_ADVANCE = 0.6f;
    static constexpr float ESTIMATED_LINE_HEIGHT = 1.2f;

    static RefPtr<Label> createWithBMFont(const std::string& fontName, const std::string& text,
                                          TextHAlignment alignment = TextHAlignment::Left, float maxLineWidth = 0.0f);
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                              const Size& dimensions = Size::ZERO,
                                              TextHAlignment hAlignment = TextHAlignment::Left,
                                              TextVAlignment vAlignment = TextVAlignment::Top);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (UTF-8 code points), not bytes.
    std::size_t getStringLength() const;
    // Lines the text takes: its line breaks plus the wraps the estimate makes for maxLineWidth.
    int getLineCount() const { return lineCount_; }

    void setFont(FontKind kind, const std::string& fontName);
    FontKind getFontKind() const { return fontKind_; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // The colour of the glyphs themselves (the node's colour tints on top of it).
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A copy of the text in `color` drawn under it, moved by `offset` (design units).
    void enableShadow(const Color4B& color, const Vec2& offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
        hasShadow_ = true;
    }
    void disableShadow() { hasShadow_ = false; }
    bool hasShadow() const { return hasShadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Vec2& getShadowOffset() const { return shadowOffset_; }
    void enableOutline(const Color4B& color, int widthPixels);
    void disableOutline() { outlineWidth_ = 0; }
    int getOutlineWidth() const { return outlineWidth_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    void setAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlignment_ = h;
        vAlignment_ = v;
    }
    void setHorizontalAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlignment_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The box the text is laid out in; a 0 side follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // Text wider than this wraps (0: no wrapping). Dimensions with a width imply it.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

private:
    void relayout();

    std::string text_;
    FontKind fontKind_ = FontKind::System;
    std::string fontName_;
    float fontSize_ = DEFAULT_BITMAP_FONT_SIZE;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineWidth_ = 0;
    bool hasShadow_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Vec2 shadowOffset_{2.0f, -2.0f};
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Size dimensions_;
    float maxLineWidth_ = 0.0f;
    int lineCount_ = 1;
};

}  // namespace sugar
