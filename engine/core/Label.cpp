/*
 * Builds text labels and keeps their estimated line count and content size in step with the text,
 * font size and box. The factories share one helper that goes through the public setters, so the
 * setters' checks on sizes apply there too. A setter that can change the estimate stores its value
 * and then calls relayout, which recomputes everything from the stored fields.
 */
#include "engine/core/Label.h"

#include <algorithm>
#include <cmath>

namespace sugar {

namespace {

// Counts the bytes in [begin, end) that start a character, so a two-byte letter counts once. The
// bytes are not checked for being valid UTF-8.
std::size_t countCodePoints(const std::string& text, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

RefPtr<Label> makeLabel(Label::FontKind kind, const std::string& font, const std::string& text, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> label = make<Label>();
    label->setFont(kind, font);
    // A size of 0, as createWithBMFont passes, keeps the label's default font size.
    if (fontSize > 0.0f && std::isfinite(fontSize)) label->setFontSize(fontSize);
    label->setAlignment(h, v);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    return label;
}

}  // namespace

RefPtr<Label> Label::createWithBMFont(const std::string& fontName, const std::string& text, TextHAlignment alignment,
                                      float maxLineWidth) {
    RefPtr<Label> label =
        makeLabel(FontKind::Bitmap, fontName, text, 0.0f, Size::ZERO, alignment, TextVAlignment::Top);
    label->setMaxLineWidth(maxLineWidth);
    return label;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel(FontKind::TrueType, fontFile, text, fontSize, dimensions, hAlignment, vAlignment);
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                          const Size& dimensions, TextHAlignment hAlignment,
                                          TextVAlignment vAlignment) {
    return makeLabel(FontKind::System, fontName, text, fontSize, dimensions, hAlignment, vAlignment);
}

// Gives even an empty label one line: at font size 32 the content is 0 wide and 38.4 high.
Label::Label() { relayout(); }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

std::size_t Label::getStringLength() const { return countCodePoints(text_, 0, text_.size()); }

void Label::setFont(FontKind kind, const std::string& fontName) {
    fontKind_ = kind;
    fontName_ = fontName;
    relayout();
}

void Label::setFontSize(float size) {
    // Written as a negated comparison so that not-a-number is refused too.
    if (!(size > 0.0f) || !std::isfinite(size)) return;
    fontSize_ = size;
    relayout();
}

// A negative width counts as no outline. The estimate ignores outlines, so no relayout is needed.
void Label::enableOutline(const Color4B& color, int widthPixels) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, widthPixels);
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::isfinite(width) ? std::max(0.0f, width) : 0.0f,
                       std::isfinite(height) ? std::max(0.0f, height) : 0.0f);
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
    relayout();
}

// The estimate: every character advances ESTIMATED_ADVANCE x the font size; lines break at '\n'
// and, with a wrapping width, wherever a line would run past it.
void Label::relayout() {
    const float advance = fontSize_ * ESTIMATED_ADVANCE;
    // The box width wins over maxLineWidth_ when both are set.
    const float wrapWidth = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    float widest = 0.0f;
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        // With no further '\n', find returns npos, the largest value, and the minimum becomes the
        // text's end.
        const std::size_t end = std::min(text_.find('\n', begin), text_.size());
        const std::size_t characters = countCodePoints(text_, begin, end);
        const float width = static_cast<float>(characters) * advance;
        if (wrapWidth > 0.0f && width > wrapWidth) {
            // A line cannot wrap into more lines than it has characters.
            const double wraps = std::ceil(static_cast<double>(width) / wrapWidth);
            // At font size 32, 20 characters are 384 wide, so a wrap width of 100 gives ceil(3.84)
            // = 4 lines. Three characters at wrap width 5 would give 12 and are held to 3. The
            // fixed cap bounds what one line of text can add.
            lines +=
                static_cast<int>(std::min(wraps, static_cast<double>(std::min<std::size_t>(characters, 1u << 20))));
            // Cannot shrink widest, since unwrapped lines are no wider than this.
            widest = wrapWidth;
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        // Checked after counting, so a text ending in '\n' gets one more, empty line.
        if (end >= text_.size()) break;
        begin = end + 1;
    }
    lineCount_ = lines;
    const float width = dimensions_.width > 0.0f ? dimensions_.width : widest;
    const float height = dimensions_.height > 0.0f ? dimensions_.height
                                                   : static_cast<float>(lines) * fontSize_ * ESTIMATED_LINE_HEIGHT;
    setContentSize(Size(width, height));
}

}  // namespace sugar
