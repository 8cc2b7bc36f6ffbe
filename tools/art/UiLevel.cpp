// The frames of the level scene and its dialogs ("images/plist/UI/..." of the UI atlas): the
// background and top bar, the star progress bar, the booster bar's buttons, the dialog panel and
// its buttons, the sound switches, the start items' frames, the win-streak rows and flame and the
// tutorial's panel, hand and outline. Sizes are twice the size the layouts draw them at.
#include <algorithm>
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "UiPaint.h"

namespace art {

namespace {

const std::string kUi = "images/plist/UI/";

// The top bar (720 x 180 units at the top of the screen): a blue band with a warm white rim
// at its bottom, a box behind the level and the moves left, the empty track of the score bar
// and a lighter strip behind the targets. Positions follow the scene's layout.
void topBar(cairo_t* cr, double w, double h) {
    const double u = w / 720.0;  // pixels per design unit
    roundedRect(cr, -60 * u, -60 * u, w + 120 * u, h + 60 * u - 6 * u, 44 * u);
    setColor(cr, rgb255(255, 248, 232));
    cairo_fill(cr);
    roundedRect(cr, -60 * u, -60 * u, w + 120 * u, h + 60 * u - 14 * u, 38 * u);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(band, 0, 0.33, 0.55, 0.92);
    cairo_pattern_add_color_stop_rgb(band, 1, 0.2, 0.38, 0.78);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    roundedRect(cr, 0, 4 * u, w, 40 * u, 20 * u);
    setColor(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
    // Level and moves: a deeper box on the left.
    roundedRect(cr, 22 * u, 14 * u, 136 * u, 140 * u, 22 * u);
    setColor(cr, rgb255(20, 45, 110), 0.55);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 3 * u);
    cairo_stroke(cr);
    // Targets: a lighter strip.
    roundedRect(cr, 186 * u, 12 * u, 500 * u, 78 * u, 24 * u);
    setColor(cr, {1, 1, 1}, 0.14);
    cairo_fill(cr);
    // The score bar's empty track, under the fill (300 x 20 centred at 360, 120 from the top).
    roundedRect(cr, 204 * u, 106 * u, 312 * u, 28 * u, 14 * u);
    setColor(cr, rgb255(15, 30, 80), 0.75);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 2.5 * u);
    cairo_stroke(cr);
}

// A round light button with a blue rim, under a booster's own picture.
void boosterButton(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w * 0.46;
    softShadow(cr, cx, cy + r * 0.12, r * 1.02, r * 1.0, 0.3);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    glossyFill(cr, rgb255(60, 130, 220), cx - r, cy - r, 2 * r, 2 * r, 3);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.3, 0, cx, cy, r * 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.9, 0.97);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A gear of `teeth` teeth.
void gearPath(cairo_t* cr, double cx, double cy, double outer, double inner, int teeth) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * M_PI / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void settingButton(cairo_t* cr, double w, double h) {
    uiRoundButton(cr, w, h, uiBlue(), false);
    const double cx = w / 2, cy = h / 2 - w * 0.02, r = w * 0.26;
    gearPath(cr, cx, cy, r, r * 0.74, 8);
    cairo_arc_negative(cr, cx, cy, r * 0.34, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, darker(uiBlue(), 0.5), 0.6);
    cairo_set_line_width(cr, w * 0.04);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// White chevrons pointing right, centred at (cx, cy).
void chevrons(cairo_t* cr, double cx, double cy, double size, int count) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const double x = cx + (i - (count - 1) / 2.0) * size * 0.7;
            cairo_move_to(cr, x - size * 0.25, cy - size * 0.45);
            cairo_line_to(cr, x + size * 0.25, cy);
            cairo_line_to(cr, x - size * 0.25, cy + size * 0.45);
        }
        setColor(cr, pass == 0 ? Rgb{0, 0.1, 0.3} : Rgb{1, 1, 1}, pass == 0 ? 0.45 : 1.0);
        cairo_set_line_width(cr, size * (pass == 0 ? 0.34 : 0.22));
        cairo_stroke(cr);
    }
}

// A strip of film with its holes, the icon of the video offers.
void filmIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.18);
    roundedRect(cr, -s * 0.5, -s * 0.36, s, s * 0.72, s * 0.1);
    setColor(cr, rgb255(40, 40, 60));
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            cairo_rectangle(cr, -s * 0.4 + i * s * 0.22, side * s * 0.26 - s * 0.05, s * 0.12, s * 0.1);
        }
    }
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    // A play triangle on the film.
    cairo_move_to(cr, -s * 0.1, -s * 0.14);
    cairo_line_to(cr, s * 0.16, 0);
    cairo_line_to(cr, -s * 0.1, s * 0.14);
    cairo_close_path(cr);
    setColor(cr, rgb255(255, 210, 60));
    cairo_fill(cr);
    cairo_restore(cr);
}

void musicIcon(cairo_t* cr, double w, double h) {
    uiRoundButton(cr, w, h, uiBlue(), false);
    const double s = w / 100.0;
    cairo_save(cr);
    cairo_translate(cr, 0, -2 * s);
    // Two beamed eighth notes.
    cairo_move_to(cr, 40 * s, 34 * s);
    cairo_line_to(cr, 68 * s, 28 * s);
    cairo_line_to(cr, 68 * s, 36 * s);
    cairo_line_to(cr, 40 * s, 42 * s);
    cairo_close_path(cr);
    cairo_rectangle(cr, 38 * s, 36 * s, 4.5 * s, 30 * s);
    cairo_rectangle(cr, 63.5 * s, 30 * s, 4.5 * s, 30 * s);
    for (const double x : {34.0, 60.0}) {
        const double y = (x < 50 ? 66 : 60) * s;
        cairo_save(cr);
        cairo_translate(cr, x * s, y);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 8.5 * s, 6.5 * s);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    setColor(cr, darker(uiBlue(), 0.5), 0.6);
    cairo_set_line_width(cr, 4 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

void speakerIcon(cairo_t* cr, double w, double h) {
    uiRoundButton(cr, w, h, uiBlue(), false);
    const double s = w / 100.0;
    cairo_move_to(cr, 28 * s, 40 * s);
    cairo_line_to(cr, 38 * s, 40 * s);
    cairo_line_to(cr, 52 * s, 28 * s);
    cairo_line_to(cr, 52 * s, 68 * s);
    cairo_line_to(cr, 38 * s, 56 * s);
    cairo_line_to(cr, 28 * s, 56 * s);
    cairo_close_path(cr);
    setColor(cr, darker(uiBlue(), 0.5), 0.6);
    cairo_set_line_width(cr, 4 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 52 * s, 48 * s, (10 + i * 9) * s, -0.8, 0.8);
    }
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 4.5 * s);
    cairo_stroke(cr);
}

// The red slash laid over a switch that is off.
void offSlash(cairo_t* cr, double w, double h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w * 0.24, h * 0.24);
    cairo_line_to(cr, w * 0.76, h * 0.76);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, w * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, uiRed());
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
}

// A translucent dark strip with a warm white edge, behind white explanations.
void darkStrip(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * 0.25;
    softShadow(cr, w / 2, h / 2 + h * 0.05, w * 0.52, h * 0.6, 0.25);
    roundedRect(cr, 6, 6, w - 12, h - 12, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, h - 6);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.3, 0.6, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.16, 0.4, 0.92);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, rgb255(255, 245, 225));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The square button under a start item.
void itemButton(cairo_t* cr, double w, double h) {
    const double m = w * 0.05, r = w * 0.2;
    roundedRect(cr, m, m + w * 0.03, w - 2 * m, h - 2 * m, r);
    setColor(cr, rgb255(25, 60, 130));
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - w * 0.02, r);
    glossyFill(cr, rgb255(70, 140, 225), m, m, w - 2 * m, h - 2 * m, 3);
    roundedRect(cr, m * 2.2, m * 2.2, w - 4.4 * m, h - 4.4 * m - w * 0.02, r * 0.75);
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.4, h * 0.35, 0, w / 2, h / 2, w * 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.9, 0.97);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The green frame with a tick badge round a chosen start item.
void itemSelected(cairo_t* cr, double w, double h) {
    const double m = w * 0.04, r = w * 0.21;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    setColor(cr, rgb255(255, 255, 210), 0.9);
    cairo_set_line_width(cr, w * 0.07);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(70, 200, 60));
    cairo_set_line_width(cr, w * 0.045);
    cairo_stroke(cr);
    cairo_save(cr);
    const double b = w * 0.3;
    cairo_translate(cr, w - b - m * 0.3, m * 0.3);
    uiMark(cr, b, b, true);
    cairo_restore(cr);
}

// A flame of the win streak: a drop with its point up, orange with a yellow heart, centred on
// (cx, cy), about `s0` from its centre to its tip.
void streakFlame(cairo_t* cr, double cx, double cy, double s0) {
    for (int layer = 0; layer < 2; ++layer) {
        const double s = s0 * (layer == 0 ? 1.0 : 0.55), y = cy + (layer == 0 ? 0 : s0 * 0.3);
        cairo_move_to(cr, cx, y - s * 1.15);
        cairo_curve_to(cr, cx + s * 0.4, y - s * 0.5, cx + s * 0.95, y - s * 0.05, cx + s * 0.8, y + s * 0.45);
        cairo_curve_to(cr, cx + s * 0.6, y + s * 0.95, cx - s * 0.6, y + s * 0.95, cx - s * 0.8, y + s * 0.45);
        cairo_curve_to(cr, cx - s * 0.95, y - s * 0.05, cx - s * 0.4, y - s * 0.5, cx, y - s * 1.15);
        cairo_close_path(cr);
        if (layer == 0) {
            glossyFill(cr, rgb255(245, 110, 30), cx - s, y - s, 2 * s, 2 * s, 2);
        } else {
            setColor(cr, rgb255(255, 225, 90));
            cairo_fill(cr);
        }
    }
}

// The win-streak row: six slots, the first `lit` of them golden flames.
void streakRow(cairo_t* cr, double w, double h, int lit) {
    roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
    setColor(cr, rgb255(20, 35, 90), 0.7);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(255, 240, 210), 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double step = (w - h) / 5.0, r = h * 0.32;
    for (int i = 0; i < 6; ++i) {
        const double cx = h / 2 + i * step, cy = h / 2;
        if (i < lit) {
            glow(cr, cx, cy, r * 1.5, rgb255(255, 200, 80), 0.6);
            streakFlame(cr, cx, cy, r);
        } else {
            cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1}, 0.22);
            cairo_fill_preserve(cr);
            setColor(cr, {1, 1, 1}, 0.45);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// A white glove pointing to the upper left, the fingertip at the top-left corner.
void tutorialHand(cairo_t* cr, double w, double h) {
    const Rgb glove = rgb255(255, 252, 245), edge = rgb255(90, 70, 60);
    cairo_save(cr);
    cairo_translate(cr, w * 0.12, h * 0.07);  // the fingertip
    cairo_rotate(cr, -0.45);
    const double s = w / 80.0;
    // Pointing finger, palm with three curled fingers, thumb; laid out pointing straight up
    // from the fingertip at (0, 0).
    cairo_new_path(cr);
    roundedRect(cr, -7 * s, 0, 14 * s, 50 * s, 7 * s);
    roundedRect(cr, -9 * s, 36 * s, 40 * s, 44 * s, 14 * s);
    for (int i = 0; i < 3; ++i) roundedRect(cr, 5 * s + i * 9 * s, 28 * s + i * 2 * s, 12 * s, 22 * s, 6 * s);
    roundedRect(cr, -20 * s, 48 * s, 22 * s, 13 * s, 6.5 * s);
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, edge);
    cairo_set_line_width(cr, 5 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_pattern_t* p = cairo_pattern_create_linear(-20 * s, 0, 30 * s, 80 * s);
    cairo_pattern_add_color_stop_rgb(p, 0, glove.r, glove.g, glove.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.84, 0.82);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The cuff.
    roundedRect(cr, -11 * s, 74 * s, 44 * s, 12 * s, 5 * s);
    setColor(cr, edge);
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke_preserve(cr);
    setColor(cr, uiBlue());
    cairo_fill(cr);
    cairo_restore(cr);
}

// One piece of the tutorial's glowing outline, horizontal across the box: straight, turning
// up at its right end, or ending (turning down at its left end). The vertical pieces are the
// same turned a quarter.
void tutorialLine(cairo_t* cr, double w, double h, int kind, bool vertical) {
    if (vertical) {
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, M_PI / 2);
        std::swap(w, h);
    }
    const double y = h / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        if (kind == 0) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        } else if (kind == 1) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w - h * 0.8, y);
            cairo_arc_negative(cr, w - h * 0.8, y - h * 0.4, h * 0.4, M_PI / 2, 0);
        } else {
            cairo_move_to(cr, w, y);
            cairo_line_to(cr, h * 0.8, y);
            cairo_arc_negative(cr, h * 0.8, y + h * 0.4, h * 0.4, -M_PI / 2, M_PI);
        }
        if (pass == 0) {
            setColor(cr, rgb255(255, 230, 120), 0.45);
            cairo_set_line_width(cr, h * 0.8);
        } else {
            setColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, h * 0.34);
        }
        cairo_stroke(cr);
    }
}

}  // namespace

void addLevelScreenFrames(Catalogue& c) {
    c.add(kUi + "game_bg.png", 1440, 2560, drawPlayBackground);
    c.add(kUi + "top_bar.png", 1440, 360, topBar);
    c.add(kUi + "score_bar.png", 600, 40, [](cairo_t* cr, double w, double h) {
        // Bright all along, so that any part of it the bar shows reads as gold.
        roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.74, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.55, 0.05);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        roundedRect(cr, h * 0.4, h * 0.14, w - h * 0.8, h * 0.26, h * 0.13);
        setColor(cr, {1, 1, 1}, 0.55);
        cairo_fill(cr);
    });
    c.add(kUi + "star_undone.png", 72, 72, [](cairo_t* cr, double w, double h) { uiStar(cr, w / 2, h / 2, w * 0.46, false); });
    c.add(kUi + "star_done.png", 72, 72, [](cairo_t* cr, double w, double h) { uiStar(cr, w / 2, h / 2, w * 0.46, true); });
    c.add(kUi + "booster_bg.png", 220, 220, boosterButton);
    c.add(kUi + "booster_selected.png", 240, 240, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
        setColor(cr, rgb255(255, 220, 80), 0.55);
        cairo_set_line_width(cr, w * 0.1);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
        setColor(cr, rgb255(255, 250, 200));
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = -M_PI / 4 + i * M_PI / 2;
            uiSparkle(cr, w / 2 + std::cos(a) * w * 0.44, h / 2 + std::sin(a) * w * 0.44, w * 0.09);
        }
    });
    c.add(kUi + "btn_setting.png", 200, 200, settingButton);
    c.add(kUi + "btn_skip.png", 360, 160, [](cairo_t* cr, double w, double h) {
        uiButton(cr, w, h, uiBlue(), false);
        chevrons(cr, w * 0.87, h * 0.42, h * 0.26, 2);
    });
    c.add(kUi + "dialog_panel.png", 1200, 1400, [](cairo_t* cr, double w, double h) { uiPanel(cr, w, h, 34, true); });
    c.add(kUi + "btn_video.png", 720, 180, [](cairo_t* cr, double w, double h) {
        uiButton(cr, w, h, uiBlue(), false);
        filmIcon(cr, h * 0.62, h * 0.42, h * 0.5);
    });
    c.add(kUi + "win_star.png", 220, 220, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w * 0.5, rgb255(255, 230, 120), 0.6);
        uiStar(cr, w / 2, h / 2, w * 0.44, true);
    });
    c.add(kUi + "chk_music.png", 200, 200, musicIcon);
    c.add(kUi + "chk_effect.png", 200, 200, speakerIcon);
    c.add(kUi + "chk_off.png", 200, 200, offSlash);
    c.add(kUi + "explain_bg.png", 1360, 320, darkStrip);
    c.add(kUi + "item_bg.png", 260, 260, itemButton);
    c.add(kUi + "item_selected.png", 280, 280, itemSelected);
    for (int n = 1; n <= 6; ++n) {
        c.add(kUi + "streak_bundle" + std::to_string(n) + ".png", 600, 120,
              [n](cairo_t* cr, double w, double h) { streakRow(cr, w, h, n); });
    }
    // The streak at stake, large: the count is written on its yellow heart.
    c.add(kUi + "streak_flame.png", 280, 320, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h * 0.55, w * 0.5, rgb255(255, 200, 80), 0.55);
        streakFlame(cr, w / 2, h * 0.56, h * 0.4);
    });
    c.add(kUi + "tutorial_panel.png", 1360, 440, [](cairo_t* cr, double w, double h) { uiPanel(cr, w, h, 22, true); });
    c.add(kUi + "tutorial_continue.png", 96, 96, [](cairo_t* cr, double w, double h) {
        uiRoundButton(cr, w, h, uiGreen(), false);
        chevrons(cr, w * 0.53, h * 0.47, h * 0.42, 1);
    });
    c.add(kUi + "tutorial_hand.png", 160, 200, tutorialHand);
    const char* kinds[] = {"straight", "up", "down"};
    for (int k = 0; k < 3; ++k) {
        c.add(kUi + "tutorial_line_" + kinds[k] + ".png", 244, 32,
              [k](cairo_t* cr, double w, double h) { tutorialLine(cr, w, h, k, false); });
        c.add(kUi + "tutorial_line_v_" + kinds[k] + ".png", 32, 244,
              [k](cairo_t* cr, double w, double h) { tutorialLine(cr, w, h, k, true); });
    }
}

}  // namespace art
