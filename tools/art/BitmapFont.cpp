/*
 * Draws the characters 32 to 126 of one typeface onto a PNG page and writes the text description
 * that says where each one sits. Glyphs are measured on a throwaway context first, because the
 * page height is known only once they all have a place on a shelf. A second pass paints them from
 * the same measurements, so both contexts must go through selectFont. The glyph and extents lists
 * share one index and must grow together.
 */
#include "BitmapFont.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Output.h"

namespace art {

namespace {

constexpr double kFontSize = 40;   // pixels, one pixel per design unit
constexpr double kOutline = 3.5;   // outline width in pixels
constexpr int kPageWidth = 512;
constexpr int kPad = 2;

struct Glyph {
    int id, x, y, w, h, xoffset, yoffset, xadvance;
};

void selectFont(cairo_t* cr) {
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
}

}  // namespace

bool writeBitmapFont(const std::string& outDir) {
    // Measure every glyph first, then place them on shelves.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* m = cairo_create(probe);
    selectFont(m);
    cairo_font_extents_t fe;
    cairo_font_extents(m, &fe);
    const int base = static_cast<int>(std::ceil(fe.ascent + kOutline));
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * kOutline));
    std::vector<Glyph> glyphs;
    std::vector<cairo_text_extents_t> extents;
    int x = kPad, y = kPad, shelf = 0;
    for (int id = 32; id < 127; ++id) {
        const char text[2] = {static_cast<char>(id), 0};
        cairo_text_extents_t e;
        cairo_text_extents(m, text, &e);
        Glyph g{};
        g.id = id;
        // The outline adds 3.5 pixels on each side and one spare pixel is added after rounding up:
        // an ink width of 20.3 gives 27.3, then 28, then 29. A space gets no area but keeps its
        // entry for the advance.
        g.w = id == ' ' ? 0 : static_cast<int>(std::ceil(e.width + 2 * kOutline)) + 1;
        g.h = id == ' ' ? 0 : static_cast<int>(std::ceil(e.height + 2 * kOutline)) + 1;
        g.xoffset = static_cast<int>(std::floor(e.x_bearing - kOutline));
        g.yoffset = base + static_cast<int>(std::floor(e.y_bearing - kOutline));
        g.xadvance = static_cast<int>(std::lround(e.x_advance + 1));
        // A glyph that would cross the right edge starts a new shelf, placed below the tallest
        // glyph of the shelf just closed.
        if (x + g.w + kPad > kPageWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.w + kPad;
        shelf = std::max(shelf, g.h);
        glyphs.push_back(g);
        extents.push_back(e);
    }
    cairo_destroy(m);
    cairo_surface_destroy(probe);
    const int height = y + shelf + kPad;

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWidth, height);
    cairo_t* cr = cairo_create(page);
    selectFont(cr);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.w == 0) continue;
        const char text[2] = {static_cast<char>(g.id), 0};
        // Subtracting the bearing puts the left and top edge of the ink, not the pen origin, at
        // the glyph's cell, moved in by the outline width.
        cairo_move_to(cr, g.x - extents[i].x_bearing + kOutline, g.y - extents[i].y_bearing + kOutline);
        cairo_text_path(cr, text);
        cairo_set_source_rgb(cr, 0.16, 0.1, 0.22);
        // Half of a stroke falls inside the path, so twice the outline width is needed; the white
        // fill then covers the inner half.
        cairo_set_line_width(cr, 2 * kOutline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const std::string png = outDir + "/Font/fnt_common.png";
    bool ok = makeParentDirs(png) && cairo_surface_write_to_png(page, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    if (!ok) std::fprintf(stderr, "match3-art: cannot write %s\n", png.c_str());

    std::string fnt = "info face=\"Quicksand\" size=" + std::to_string(static_cast<int>(kFontSize)) +
                      " bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(kPageWidth) + " scaleH=" + std::to_string(height) + " pages=1 packed=0\n";
    fnt += "page id=0 file=\"fnt_common.png\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n", g.id,
                      g.x, g.y, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
        fnt += line;
    }
    // The description is written even when the page failed, but the result is still false.
    return writeTextFile(outDir + "/Font/fnt_common.fnt", fnt) && ok;
}

}  // namespace art
