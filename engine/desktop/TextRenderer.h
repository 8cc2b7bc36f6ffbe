// Labels drawn with FreeType: glyphs rasterised on first use into one glyph atlas texture, text
// laid out in lines (line breaks, word wrap at the label's width), aligned in the label's box,
// with an outline drawn as offset copies in the outline colour. The game's font (Quicksand, a
// Debian font package) is used for every label, with DejaVu for glyphs it lacks.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"

namespace sugar {

class GlBatch;
class Label;

// What a piece of text looks like, whoever shows it (a label, a button's title).
struct TextStyle {
    std::string text;
    float fontSize = 24.0f;  // design units
    Color4B color = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    float outlineWidth = 0.0f;  // design units; 0: none
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 128};
    Vec2 shadowOffset{2.0f, -2.0f};  // design units
    int hAlign = 1;  // 0 left, 1 centre, 2 right
    int vAlign = 1;  // 0 top, 1 centre, 2 bottom
    float wrapWidth = 0.0f;  // design units; 0: no wrapping
};

class TextRenderer {
public:
    static constexpr int ATLAS_SIDE = 1024;  // pixels
    // Glyphs are rasterised at the pixel size they show at, within these bounds.
    static constexpr int MIN_PIXEL_SIZE = 6;
    static constexpr int MAX_PIXEL_SIZE = 160;

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Needs a current GL context. False (labels then draw nothing) when no font can be opened.
    bool init(std::string& error);
    // pixelsPerUnit: window pixels per design unit, so glyphs are sharp at the window's size.
    void drawLabel(GlBatch& batch, const Label& label, const AffineTransform& toWorld, float pixelsPerUnit);
    // The text in the box (0, 0)-(box) of the node's space, tinted and faded like the node.
    void drawText(GlBatch& batch, const TextStyle& style, const Size& box, const AffineTransform& toWorld,
                  const Color3B& tint, std::uint8_t opacity, float pixelsPerUnit);

private:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;  // pixels
        int left = 0, top = 0;      // bearing, pixels
        float advance = 0;          // pixels
    };
    const Glyph* glyph(char32_t code, int pixelSize);
    bool place(int w, int h, int& x, int& y);
    void resetAtlas();
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);

    void* library_ = nullptr;           // FT_Library
    std::vector<void*> faces_;          // FT_Face: the game's font, then the fallback
    unsigned texture_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    bool atlasReset_ = false;  // the atlas was emptied during this label (its quads are flushed)
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    GlBatch* batch_ = nullptr;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace sugar
