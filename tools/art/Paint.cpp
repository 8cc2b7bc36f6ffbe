/*
 * Supplies the colour arithmetic, path builders and shaded fills from which the pictures are
 * composed. The path builders append to the context's current path and leave filling, stroking or
 * clipping to the caller, while the fills and text paint at once. glossyFill joins the two: it
 * expects a finished path and uses it up. Some helpers change the context's source or line
 * settings without restoring them, so a caller sets its own colour after calling them.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Moves each channel the fraction a of its way to 1: 0.2 with a = 0.5 becomes 0.6.
Rgb lighter(Rgb c, double a) { return {c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a}; }

Rgb darker(Rgb c, double a) { return {c.r * (1 - a), c.g * (1 - a), c.b * (1 - a)}; }

Rgb grey(Rgb c) {
    // The weights add up to 1, so white stays white and black stays black.
    const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return {y, y, y};
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb pieceTint(int colorIndex) {
    // The tints of the colour table, lifted a little so that the darkest (green) still shows
    // its gloss; the order is the colour numbering of the level files.
    static const Rgb tints[6] = {
        rgb255(40, 160, 40),  rgb255(30, 110, 225), rgb255(215, 30, 45),
        rgb255(240, 195, 30), rgb255(150, 45, 205), rgb255(240, 105, 25),
    };
    // An index outside 0..5 takes the nearest end: -1 gives the first tint, 9 the last.
    return tints[std::clamp(colorIndex, 0, 5)];
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that the corner arcs cannot overlap; a 40 by 10
    // box asked for 20 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, otherwise the first arc would be joined by a line to whatever was
    // drawn before. The straight sides come from cairo linking one arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Y grows downwards, so the -pi/2 puts the first outer tip at the top when rotation is 0.
        // Five points make ten corners, 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // There is no quarter-turn offset here as in starPath: at rotation 0 the first corner
        // points right.
        const double a = rotation + i * 2 * M_PI / sides;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void glossyFill(cairo_t* cr, Rgb c, double x, double y, double w, double h, double outline) {
    // Kept so that the outline can be traced again after the shading, in the same coordinates.
    cairo_path_t* path = cairo_copy_path(cr);
    // Body: light from the top left.
    cairo_pattern_t* body = cairo_pattern_create_linear(x, y, x + w, y + h);
    const Rgb top = lighter(c, 0.35), mid = c, low = darker(c, 0.3);
    cairo_pattern_add_color_stop_rgb(body, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(body, 1.0, low.r, low.g, low.b);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);

    // Highlight: a white glow at the upper left, clipped to the body.
    cairo_save(cr);
    // cairo_paint covers the whole clip area, so this clip is what holds the highlight and the rim
    // inside the shape.
    cairo_clip_preserve(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(x + w * 0.32, y + h * 0.26, 0, x + w * 0.32, y + h * 0.26,
                                                         std::max(w, h) * 0.42);
    cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(shine, 0.45, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    // Rim: darker towards the lower right.
    cairo_pattern_t* rim = cairo_pattern_create_radial(x + w * 0.4, y + h * 0.38, std::max(w, h) * 0.3,
                                                       x + w * 0.4, y + h * 0.38, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(rim, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(rim, 1.0, 0, 0, 0, 0.35);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);

    // Stroked last and outside the clip, so half the line's width lies beyond the shape's edge.
    // Zero leaves the outline out.
    if (outline > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        setColor(cr, darker(c, 0.5));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Stretches a unit circle and its gradient into the ellipse. Neither radius may be 0, because
    // cairo rejects a matrix that cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0.1, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    // The arc joins any path already begun, so callers come here with none open. The gradient also
    // stays set as the source afterwards.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void boldText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the pen advance. Ink 40 wide with a bearing of 2 around cx 100
    // starts the pen at 78, so the ink spans 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The fill then covers the inner half of this stroke, leaving about half of outlineWidth
        // visible around the letters.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
