/*
 * Draws the shared pieces of the screen pictures onto a caller's cairo context, building each one
 * from back to front: shadow or dark base first, then the body, then highlights and marks. Larger
 * pieces reuse smaller ones: the header panel paints over a finished panel, and the close button
 * adds its cross to a round button. Both recompute the geometry of the piece below, so those
 * formulas must change together. The context is the only shared state. Several functions leave
 * their line width, caps, joins or colour set on it, and those that open with cairo_arc expect an
 * empty path, since cairo joins an arc to any current point.
 */
#include "UiPaint.h"

#include <algorithm>
#include <cmath>

namespace art {

// These four feed the buttons, stars and slashes that ask for them; uiMark, uiCoin and uiHeart
// carry their own greens, reds and golds, so a change here does not reach them.
Rgb uiGreen() { return rgb255(80, 190, 60); }
Rgb uiBlue() { return rgb255(50, 140, 230); }
Rgb uiRed() { return rgb255(225, 55, 60); }
Rgb uiGold() { return rgb255(255, 196, 40); }

void uiPanel(cairo_t* cr, double w, double h, double rim, bool field) {
    // The margin holds the shadow. For 1200 x 1400, pad is 40 and radius 104, so the panel starts
    // at (40, 28) and measures 1120 x 1320, leaving 52 below it against 28 above.
    const double pad = std::min(w, h) * 0.03 + 4, radius = std::min(w, h) * 0.08 + 8;
    const double x = pad, y = pad * 0.7, pw = w - 2 * pad, ph = h - 2 * pad;
    for (int i = 8; i >= 1; --i) {  // a soft shadow built from widening translucent rims
        const double g = pad * 0.12 * i;
        roundedRect(cr, x - g, y + pad * 0.45 - g, pw + 2 * g, ph + 2 * g, radius + g);
        // The layers add up: under all eight the darkness is about 0.31, while the outermost ring
        // has only 0.045, which gives the soft falloff.
        setColor(cr, {0, 0, 0.1}, 0.045);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, pw, ph, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + ph);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.988, 0.955);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.965, 0.915, 0.83);
    cairo_set_source(cr, p);
    // The path is kept so that the border stroke below follows the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, rgb255(222, 190, 140));
    cairo_set_line_width(cr, std::max(3.0, rim * 0.12));
    cairo_stroke(cr);
    // A white gleam along the top of the frame, inside its rounded corners.
    roundedRect(cr, x + radius * 0.6, y + rim * 0.18, pw - radius * 1.2, rim * 0.45, rim * 0.22);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    if (!field) return;
    // The field's corners tighten as the rim grows, but never below 6: radius 104 with rim 34
    // gives 83.6.
    const double fx = x + rim, fy = y + rim, fw = pw - 2 * rim, fh = ph - 2 * rim, fr = std::max(6.0, radius - rim * 0.6);
    roundedRect(cr, fx, fy, fw, fh, fr);
    cairo_pattern_t* f = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    cairo_pattern_add_color_stop_rgb(f, 0, 0.25, 0.45, 0.78);
    cairo_pattern_add_color_stop_rgb(f, 1, 0.16, 0.3, 0.6);
    cairo_set_source(cr, f);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(f);
    // An inner shadow at the top edge so the field sits under the frame.
    cairo_save(cr);
    // The preserved field path becomes the clip and is consumed, so the shadow and stripes stay
    // inside the rounded field.
    cairo_clip(cr);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, fy, 0, fy + rim * 0.9);
    cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0.15, 0.35);
    cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0.15, 0.0);
    cairo_set_source(cr, s);
    // Painting the whole clip is enough, because a gradient extends its end colour, here fully
    // transparent, over the rest of the field.
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    // Faint diagonal stripes, like a sweet wrapper, kept calm behind the texts.
    setColor(cr, {1, 1, 1}, 0.035);
    cairo_set_line_width(cr, rim * 0.9);
    // Each stripe runs down and left at 45 degrees, moving fh sideways, so d must go past fw to
    // reach the lower right corner. The rim sets the step and must be above zero when a field is
    // drawn, or the loop would not end.
    for (double d = -fh; d < fw + fh; d += rim * 2.4) {
        cairo_move_to(cr, fx + d, fy);
        cairo_line_to(cr, fx + d - fh, fy + fh);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The restore lifts the clip but does not bring back a path, so the outline is built again for
    // an unclipped border.
    roundedRect(cr, fx, fy, fw, fh, fr);
    setColor(cr, rgb255(205, 170, 120));
    cairo_set_line_width(cr, std::max(2.0, rim * 0.08));
    cairo_stroke(cr);
}

void uiHeaderPanel(cairo_t* cr, double w, double h, double rim, double header) {
    uiPanel(cr, w, h, rim, true);
    // Same margin and radius formulas as in uiPanel; if they drift apart, the band no longer lines
    // up with the frame.
    const double pad = std::min(w, h) * 0.03 + 4, radius = std::min(w, h) * 0.08 + 8;
    const double x = pad, y = pad * 0.7, pw = w - 2 * pad;
    cairo_save(cr);
    roundedRect(cr, x, y, pw, header, radius);
    cairo_clip(cr);
    // This shape reaches one radius below the band, so its own bottom edge falls outside the clip.
    roundedRect(cr, x, y, pw, header + radius, radius);
    glossyFill(cr, rgb255(235, 95, 105), x, y, pw, header, 0);
    cairo_restore(cr);
    // A warm white seam under the band.
    cairo_move_to(cr, x, y + header);
    cairo_line_to(cr, x + pw, y + header);
    setColor(cr, rgb255(255, 240, 215));
    cairo_set_line_width(cr, std::max(4.0, rim * 0.3));
    cairo_stroke(cr);
}

void uiButton(cairo_t* cr, double w, double h, Rgb c, bool pressed) {
    // At h = 160 the margin is 6.4, the base offset 16 and the body 131.2 tall. The base ends at
    // 153.6; a pressed body drops 11.2, leaving 4.8 of the base showing instead of 16.
    const double m = h * 0.04, base = h * 0.1;
    const double bodyH = h - 2 * m - base, y = pressed ? m + base * 0.7 : m;
    roundedRect(cr, m, m + base, w - 2 * m, bodyH, bodyH / 2);
    setColor(cr, darker(c, 0.45));
    cairo_fill(cr);
    const Rgb body = pressed ? darker(c, 0.12) : c;
    roundedRect(cr, m, y, w - 2 * m, bodyH, bodyH / 2);
    glossyFill(cr, body, m, y, w - 2 * m, bodyH, std::max(2.0, h * 0.03));
    roundedRect(cr, m + bodyH * 0.3, y + bodyH * 0.09, w - 2 * m - bodyH * 0.6, bodyH * 0.34, bodyH * 0.17);
    setColor(cr, {1, 1, 1}, pressed ? 0.2 : 0.32);
    cairo_fill(cr);
}

void uiRoundButton(cairo_t* cr, double w, double h, Rgb c, bool pressed) {
    const double r = std::min(w, h) * 0.44, cx = w / 2, cy = h / 2 - r * 0.04;
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
    setColor(cr, darker(c, 0.45));
    cairo_fill(cr);
    // The base sits 0.08 r below the face, so a pressed face still shows 0.03 r of it.
    const double dy = pressed ? r * 0.05 : 0;
    cairo_arc(cr, cx, cy + dy, r, 0, 2 * M_PI);
    glossyFill(cr, pressed ? darker(c, 0.12) : c, cx - r, cy + dy - r, 2 * r, 2 * r, std::max(2.0, r * 0.06));
    cairo_save(cr);
    cairo_translate(cr, cx, cy + dy - r * 0.5);
    cairo_scale(cr, r * 0.62, r * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Cairo stores path points already transformed, so the ellipse survives the restore and is
    // filled afterwards.
    cairo_restore(cr);
    setColor(cr, {1, 1, 1}, pressed ? 0.18 : 0.3);
    cairo_fill(cr);
}

void uiCloseButton(cairo_t* cr, double w, double h, bool pressed) {
    uiRoundButton(cr, w, h, uiRed(), pressed);
    // Repeats uiRoundButton's centre and press offset so that the cross moves down with the face.
    const double r = std::min(w, h) * 0.44, cx = w / 2, cy = h / 2 - r * 0.04 + (pressed ? r * 0.05 : 0);
    const double a = r * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole dark cross is stroked before the white one, which leaves a rim of 0.06 r on each
    // side and keeps dark edges from cutting through the white where the bars meet.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - a, cy - a);
        cairo_line_to(cr, cx + a, cy + a);
        cairo_move_to(cr, cx + a, cy - a);
        cairo_line_to(cr, cx - a, cy + a);
        if (pass == 0) {
            setColor(cr, darker(uiRed(), 0.5), 0.8);
            cairo_set_line_width(cr, r * 0.34);
        } else {
            setColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, r * 0.22);
        }
        cairo_stroke(cr);
    }
}

void uiStar(cairo_t* cr, double cx, double cy, double radius, bool filled) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // This one path serves both branches, either as the gold body or as the translucent slot with
    // its outline.
    starPath(cr, cx, cy + radius * 0.06, radius, radius * 0.48, 5, 0);
    if (filled) {
        glossyFill(cr, uiGold(), cx - radius, cy - radius, 2 * radius, 2 * radius, radius * 0.08);
        // The white highlight on the upper left arm.
        cairo_save(cr);
        cairo_translate(cr, cx - radius * 0.26, cy - radius * 0.2);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, radius * 0.22, radius * 0.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    } else {
        setColor(cr, rgb255(60, 55, 90), 0.55);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(235, 225, 200), 0.9);
        cairo_set_line_width(cr, radius * 0.1);
        cairo_stroke(cr);
    }
}

void uiCoin(cairo_t* cr, double cx, double cy, double r) {
    // The coin's edge, a darker gold, shows below its face.
    cairo_arc(cr, cx, cy + r * 0.06, r * 0.96, 0, 2 * M_PI);
    setColor(cr, rgb255(180, 115, 10));
    cairo_fill(cr);
    // The face ends 0.92 r below the centre and the edge disc 1.02 r, so at r = 50 a 5 pixel
    // crescent shows, reaching 1 pixel past the nominal radius.
    cairo_arc(cr, cx, cy - r * 0.02, r * 0.94, 0, 2 * M_PI);
    glossyFill(cr, rgb255(250, 190, 35), cx - r, cy - r, 2 * r, 2 * r, r * 0.07);
    cairo_arc(cr, cx, cy - r * 0.02, r * 0.68, 0, 2 * M_PI);
    setColor(cr, rgb255(200, 135, 15));
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    // The embossed mark: a star with a light edge above and a dark one below.
    starPath(cr, cx, cy + r * 0.04, r * 0.44, r * 0.2, 5, 0);
    setColor(cr, rgb255(190, 125, 10));
    cairo_fill(cr);
    starPath(cr, cx, cy - r * 0.02, r * 0.44, r * 0.2, 5, 0);
    setColor(cr, rgb255(255, 232, 130));
    cairo_fill(cr);
    glow(cr, cx - r * 0.38, cy - r * 0.42, r * 0.3, {1, 1, 1}, 0.75);
}

void uiHeart(cairo_t* cr, double x, double y, double w, double h) {
    const double cx = x + w / 2, top = y + h * 0.2, bottom = y + h * 0.96;
    cairo_move_to(cr, cx, bottom);
    // Runs from the bottom tip up the left side, over the left lobe to the notch, then back down
    // the right. The right curves mirror the left about cx (0.03 w becomes 0.97 w), so edit them
    // in pairs.
    cairo_curve_to(cr, cx - w * 0.18, y + h * 0.8, x + w * 0.02, y + h * 0.6, x + w * 0.03, y + h * 0.33);
    cairo_curve_to(cr, x + w * 0.05, y + h * 0.02, cx - w * 0.06, y + h * 0.0, cx, top);
    cairo_curve_to(cr, cx + w * 0.06, y + h * 0.0, x + w * 0.95, y + h * 0.02, x + w * 0.97, y + h * 0.33);
    cairo_curve_to(cr, x + w * 0.98, y + h * 0.6, cx + w * 0.18, y + h * 0.8, cx, bottom);
    cairo_close_path(cr);
    glossyFill(cr, rgb255(228, 38, 58), x, y, w, h, std::min(w, h) * 0.04);
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.27, y + h * 0.24);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, w * 0.11, h * 0.06);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
}

void uiMark(cairo_t* cr, double w, double h, bool done) {
    // The disc's radius comes from the width alone, so the box should be square. It starts at the
    // origin; callers translate first, as itemSelected does.
    cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * M_PI);
    glossyFill(cr, done ? rgb255(70, 190, 70) : rgb255(220, 60, 60), 0, 0, w, h, w * 0.04);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, w * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (done) {
        cairo_move_to(cr, w * 0.28, h * 0.52);
        cairo_line_to(cr, w * 0.44, h * 0.68);
        cairo_line_to(cr, w * 0.72, h * 0.36);
    } else {
        cairo_move_to(cr, w * 0.32, h * 0.32);
        cairo_line_to(cr, w * 0.68, h * 0.68);
        cairo_move_to(cr, w * 0.68, h * 0.32);
        cairo_line_to(cr, w * 0.32, h * 0.68);
    }
    cairo_stroke(cr);
}

void uiSparkle(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r, rgb255(255, 235, 150), 0.8);
    // The inner radius is under a quarter of the outer one, which makes the points thin spikes
    // over the glow.
    starPath(cr, cx, cy, r * 0.8, r * 0.18, 4, 0);
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

}  // namespace art
