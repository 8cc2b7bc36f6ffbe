/*
 * Turns labels into textured quads: text is decoded, broken into lines, and each code point is
 * looked up as a glyph in one atlas texture shared by every size. init() must run first, with a GL
 * context. drawLabel copies a label's look into a TextStyle and passes it to drawText, which lays
 * out and queues the quads. glyph() rasterises what is not cached yet, using place() for a free
 * spot. When the atlas is full it flushes the batch lent through batch_ and empties the atlas, so
 * a glyph pointer must not be kept across another glyph() call.
 */
#include "engine/desktop/TextRenderer.h"

#include <SDL_video.h>
#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/desktop/GlBatch.h"

namespace sugar {

namespace {

// The game's font first; DejaVu for what it lacks (and for everything when it is missing).
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

FT_Face asFace(void* p) { return static_cast<FT_Face>(p); }

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of bytes that follow. Continuation bytes and
        // those from 0xF8 up get -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text fails here, before the loop can read past it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so good text after a broken lead survives: E2 41 gives
            // U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextRenderer::~TextRenderer() {
    // Faces go before the library, which would destroy them itself and leave these pointers
    // dangling.
    for (void* face : faces_) FT_Done_Face(asFace(face));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
    if (texture_ && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &texture_);
}

bool TextRenderer::init(std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        error = "FreeType cannot start";
        return false;
    }
    // Stored before the fonts are tried, so the destructor releases it even when none opens.
    library_ = library;
    for (const char* file : kFontFiles) {
        FT_Face face = nullptr;
        // Keeps the order of kFontFiles: glyph() takes the first face that has the character, and
        // the front face sets the line metrics.
        if (FileUtils::isFile(file) && FT_New_Face(library, file, 0, &face) == 0) faces_.push_back(face);
    }
    if (faces_.empty()) {
        error = "no font found (install fonts-quicksand or fonts-dejavu-core)";
        return false;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Null data only reserves storage with undefined contents; resetAtlas below fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS_SIDE, ATLAS_SIDE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps; without any, the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resetAtlas();
    return true;
}

void TextRenderer::resetAtlas() {
    // The gaps place() leaves between glyphs are not written by the uploads, so their transparency
    // comes from this clear.
    std::vector<unsigned char> clear(static_cast<std::size_t>(ATLAS_SIDE) * ATLAS_SIDE * 4, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ATLAS_SIDE, ATLAS_SIDE, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    // Invalidates every pointer glyph() has returned.
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
}

// Fills the atlas in rows from left to right. A 20 x 30 glyph at penX_ 1010 needs 21 columns,
// passes 1024 and so opens a new row below the tallest glyph of the current one. False means there
// is no room, and x and y are then left alone.
bool TextRenderer::place(int w, int h, int& x, int& y) {
    constexpr int pad = 1;  // keeps linear filtering from bleeding between glyphs
    if (w + pad > ATLAS_SIDE || h + pad > ATLAS_SIDE) return false;
    if (penX_ + w + pad > ATLAS_SIDE) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h + pad > ATLAS_SIDE) return false;
    x = penX_;
    y = penY_;
    penX_ += w + pad;
    rowHeight_ = std::max(rowHeight_, h + pad);
    return true;
}

// The result is never null; a glyph that cannot be drawn is an empty one. Adding to the map does
// not move its entries, so a pointer lasts until the atlas is reset.
const TextRenderer::Glyph* TextRenderer::glyph(char32_t code, int pixelSize) {
    // Size in the upper 32 bits, code point in the lower: the same letter at two sizes takes two
    // entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | code;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    FT_Face face = asFace(faces_.front());
    FT_UInt index = 0;
    for (void* candidate : faces_) {
        // Index 0 means the face lacks the character. If all do, the first face draws its
        // missing-glyph shape.
        index = FT_Get_Char_Index(asFace(candidate), code);
        if (index) {
            face = asFace(candidate);
            break;
        }
    }
    // The size is state of the shared face, so it is set before each load.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    Glyph g;
    // Cached as an empty glyph with no advance, so the load is not repeated for each use.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return &(glyphs_[key] = g);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    // FreeType counts advances in 64ths of a pixel: 832 is 13 pixels.
    g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // A space has no bitmap: it needs an advance but no atlas room.
    if (g.width > 0 && g.height > 0) {
        int x = 0, y = 0;
        if (!place(g.width, g.height, x, y)) {
            // Full: start the atlas over. Quads queued with the old contents go out first.
            if (batch_) batch_->flush();
            resetAtlas();
            atlasReset_ = true;
            // Failing on an empty atlas means the glyph is larger than the atlas, so an empty one
            // is remembered.
            if (!place(g.width, g.height, x, y)) return &(glyphs_[key] = Glyph{});
        }
        std::vector<unsigned char> rgba(static_cast<std::size_t>(g.width) * g.height * 4);
        for (int row = 0; row < g.height; ++row) {
            for (int col = 0; col < g.width; ++col) {
                unsigned char* p = &rgba[(static_cast<std::size_t>(row) * g.width + col) * 4];
                // White with the coverage as alpha, leaving the letter's colour to the vertices.
                p[0] = p[1] = p[2] = 255;
                // Rows are pitch bytes apart, which may be more than the width.
                p[3] = bitmap.buffer[row * bitmap.pitch + col];
            }
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const float side = static_cast<float>(ATLAS_SIDE);
        g.u0 = static_cast<float>(x) / side;
        // v0 belongs to the glyph's top row, as the bitmap is uploaded from the top down.
        g.v0 = static_cast<float>(y) / side;
        g.u1 = static_cast<float>(x + g.width) / side;
        g.v1 = static_cast<float>(y + g.height) / side;
    }
    return &(glyphs_[key] = g);
}

float TextRenderer::lineHeight(int pixelSize) {
    FT_Face face = asFace(faces_.front());
    // glyph() may have left the face at another size. Using only the front face keeps line spacing
    // even where fallback glyphs appear.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return static_cast<float>(face->size->metrics.height) / 64.0f;
}

float TextRenderer::ascender(int pixelSize) {
    FT_Face face = asFace(faces_.front());
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return static_cast<float>(face->size->metrics.ascender) / 64.0f;
}

void TextRenderer::drawLabel(GlBatch& batch, const Label& label, const AffineTransform& toWorld, float pixelsPerUnit) {
    TextStyle style;
    style.text = label.getString();
    style.fontSize = label.getFontSize() > 0.0f ? label.getFontSize() : Label::DEFAULT_BITMAP_FONT_SIZE;
    style.color = label.getTextColor();
    style.outlineColor = label.getOutlineColor();
    style.outlineWidth = static_cast<float>(label.getOutlineWidth());
    style.shadow = label.hasShadow();
    style.shadowColor = label.getShadowColor();
    style.shadowOffset = label.getShadowOffset();
    // Relies on the label's alignment enums having the 0, 1, 2 numbering of TextStyle.
    style.hAlign = static_cast<int>(label.getHorizontalAlignment());
    style.vAlign = static_cast<int>(label.getVerticalAlignment());
    // A fixed box width wins over the maximum line width; with both 0 the text does not wrap.
    style.wrapWidth = label.getDimensions().width > 0.0f ? label.getDimensions().width : label.getMaxLineWidth();
    drawText(batch, style, label.getContentSize(), toWorld, label.getDisplayedColor(), label.getDisplayedOpacity(),
             pixelsPerUnit);
}

void TextRenderer::drawText(GlBatch& batch, const TextStyle& textStyle, const Size& box, const AffineTransform& toWorld,
                            const Color3B& tint, std::uint8_t nodeOpacity, float pixelsPerUnit) {
    // Without a face, faces_.front() below would be undefined.
    if (faces_.empty() || textStyle.text.empty() || pixelsPerUnit <= 0.0f) return;
    batch_ = &batch;
    // The pixel size the text shows at: the font size through the node's own scale.
    const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    const float fontSize = textStyle.fontSize > 0.0f ? textStyle.fontSize : Label::DEFAULT_BITMAP_FONT_SIZE;
    // worldScale is the root of the determinant, so rotation does not change it. Size 24 at scale
    // 1 and 2 pixels per unit gives 48 pixels and a unit of 0.5. When the clamp bites, unit makes
    // up for it and the layout keeps its size.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * worldScale * pixelsPerUnit)),
                                     MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // Glyph pixels to the node's own units.
    const float unit = fontSize / static_cast<float>(pixelSize);

    // Lines: explicit breaks, then word wraps at the box width.
    const std::u32string text = decodeUtf8(textStyle.text);
    const float wrapWidth = textStyle.wrapWidth;
    struct Line {
        std::u32string chars;
        float width = 0;
    };
    std::vector<Line> lines(1);
    std::size_t lastSpace = std::u32string::npos;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        Line& line = lines.back();
        const Glyph* g = glyph(c, pixelSize);
        line.chars.push_back(c);
        line.width += g->advance * unit;
        if (c == U' ') lastSpace = line.chars.size() - 1;
        // Overflow shows up in the middle of a word, so the letters since the last space move down
        // and the rest of the word joins them. A line without a space runs over the width, and a
        // leading space is no break, as it would leave an empty line.
        if (wrapWidth > 0.0f && line.width > wrapWidth && lastSpace != std::u32string::npos && lastSpace > 0) {
            Line next;
            // The space at the break is dropped from both lines.
            next.chars = line.chars.substr(lastSpace + 1);
            line.chars.resize(lastSpace);
            line.width = 0;
            for (char32_t k : line.chars) line.width += glyph(k, pixelSize)->advance * unit;
            for (char32_t k : next.chars) next.width += glyph(k, pixelSize)->advance * unit;
            // May reallocate lines, so the reference line must not be used after this.
            lines.push_back(next);
            lastSpace = std::u32string::npos;
        }
    }
    atlasReset_ = false;

    const float lineStep = lineHeight(pixelSize) * unit;
    const float ascent = ascender(pixelSize) * unit;
    const float textHeight = lineStep * static_cast<float>(lines.size());
    // y grows upwards from the box's bottom. With a box 100 high and text 40 high, top is 100, 70
    // when centred, or 40 at the bottom.
    float top = box.height;
    if (textStyle.vAlign == 1) top = (box.height + textHeight) * 0.5f;
    if (textStyle.vAlign == 2) top = textHeight;

    const float opacity = static_cast<float>(nodeOpacity) / 255.0f;
    // The tint scales the colour channels and the node's opacity scales only alpha.
    const auto mix = [&](const Color4B& c) {
        return Color4B(static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
                       static_cast<std::uint8_t>(c.b * tint.b / 255),
                       static_cast<std::uint8_t>(std::lround(c.a * opacity)));
    };
    BatchState state;
    state.texture = texture_;

    // The shadow first, then the outline (offset copies all round), then the glyphs on top.
    std::vector<Vec2> offsets;
    const bool shadow = textStyle.shadow;
    if (shadow) offsets.push_back(textStyle.shadowOffset);
    const float outline = textStyle.outlineWidth;
    if (outline > 0.0f) {
        for (int k = 0; k < 8; ++k) {
            // Steps of 45 degrees in radians: width 2 at k = 1 gives about (1.41, 1.41).
            const float angle = static_cast<float>(k) * 0.785398f;
            offsets.emplace_back(std::cos(angle) * outline, std::sin(angle) * outline);
        }
    }
    // Must stay last: the loop below takes the final offset as the text itself.
    offsets.emplace_back(0.0f, 0.0f);
    const Color4B textColor = mix(textStyle.color);
    const Color4B outlineColor = mix(textStyle.outlineColor);
    const Color4B shadowColor = mix(textStyle.shadowColor);

    // Each pass draws all lines, so no outline covers a neighbouring letter. With shadow and
    // outline there are ten: 0 is the shadow, 1 to 8 the outline, 9 the text.
    for (std::size_t pass = 0; pass < offsets.size(); ++pass) {
        const Color4B color = pass + 1 == offsets.size() ? textColor : shadow && pass == 0 ? shadowColor : outlineColor;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            float x = 0.0f;
            if (textStyle.hAlign == 1) x = (box.width - line.width) * 0.5f;
            if (textStyle.hAlign == 2) x = box.width - line.width;
            const float baseline = top - ascent - lineStep * static_cast<float>(li);
            for (char32_t c : line.chars) {
                // Looked up again and not kept from the layout, as a reset since then may have
                // moved it.
                const Glyph* g = glyph(c, pixelSize);
                if (g->width > 0) {
                    const float x0 = x + static_cast<float>(g->left) * unit + offsets[pass].x;
                    // The bearing top is measured up from the baseline, so y1 is the upper edge.
                    const float y1 = baseline + static_cast<float>(g->top) * unit + offsets[pass].y;
                    const float x1 = x0 + static_cast<float>(g->width) * unit;
                    const float y0 = y1 - static_cast<float>(g->height) * unit;
                    const Vec2 p[4] = {toWorld.apply({x0, y0}), toWorld.apply({x1, y0}), toWorld.apply({x1, y1}),
                                       toWorld.apply({x0, y1})};
                    // The lower corners take v1, because v grows down the glyph while y grows up.
                    const GlVertex v[4] = {
                        {p[0].x, p[0].y, g->u0, g->v1, color.r, color.g, color.b, color.a},
                        {p[1].x, p[1].y, g->u1, g->v1, color.r, color.g, color.b, color.a},
                        {p[2].x, p[2].y, g->u1, g->v0, color.r, color.g, color.b, color.a},
                        {p[3].x, p[3].y, g->u0, g->v0, color.r, color.g, color.b, color.a},
                    };
                    batch.addQuad(state, v);
                }
                x += g->advance * unit;
            }
        }
    }
    // The batch is only borrowed for this call.
    batch_ = nullptr;
}

}  // namespace sugar
