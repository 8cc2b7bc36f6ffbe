// The screens' own pictures: warm white panels with a soft shadow, green primary and blue
// secondary buttons, the red round close button, bars, stars, coins, hearts, count badges, the
// play background and the touch trail. Frames of "images/plist/img_UI.plist".
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"

namespace art {

namespace {

const std::string kUi = "images/plist/UI/";

void panel(cairo_t* cr, double w, double h) {
    for (int i = 6; i >= 1; --i) {  // a soft shadow built from widening translucent rims
        roundedRect(cr, 14 - i, 18 - i, w - 28 + 2 * i, h - 28 + 2 * i, 34 + i);
        setColor(cr, {0, 0, 0.1}, 0.05);
        cairo_fill(cr);
    }
    roundedRect(cr, 14, 12, w - 28, h - 28, 34);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 12, 0, h - 16);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.985, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.97, 0.92, 0.84);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, rgb255(225, 195, 150));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void button(cairo_t* cr, double w, double h, Rgb c, bool pressed) {
    const double y = pressed ? 8 : 2;
    roundedRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2);
    setColor(cr, darker(c, 0.45));
    cairo_fill(cr);
    roundedRect(cr, 4, y, w - 8, h - 18, (h - 18) / 2);
    glossyFill(cr, c, 4, y, w - 8, h - 18, 3);
    roundedRect(cr, 20, y + 6, w - 40, (h - 18) * 0.35, (h - 18) * 0.17);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void star(cairo_t* cr, double w, double h, bool filled) {
    starPath(cr, w / 2, h / 2 + h * 0.04, w * 0.47, w * 0.22, 5, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        glossyFill(cr, rgb255(255, 200, 40), 0, 0, w, h, w * 0.04);
        glow(cr, w * 0.38, h * 0.34, w * 0.16, {1, 1, 1}, 0.9);
    } else {
        setColor(cr, rgb255(120, 110, 130), 0.6);
        cairo_fill_preserve(cr);
        setColor(cr, rgb255(80, 70, 90), 0.8);
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
    }
}

void coin(cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w * 0.46, 0, 2 * M_PI);
    glossyFill(cr, rgb255(245, 190, 40), 0, 0, w, h, w * 0.04);
    cairo_arc(cr, w / 2, h / 2, w * 0.33, 0, 2 * M_PI);
    setColor(cr, rgb255(210, 150, 20));
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    // The embossed mark: a small star.
    starPath(cr, w / 2, h / 2 + h * 0.02, w * 0.2, w * 0.09, 5, 0);
    setColor(cr, rgb255(255, 235, 140));
    cairo_fill(cr);
}

void heart(cairo_t* cr, double w, double h) {
    const double r = w * 0.45, cx = w / 2, cy = h / 2;
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.62, cx - r * 1.05, cy + r * 0.2, cx - r * 1.0, cy - r * 0.32);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.9, cx - r * 0.2, cy - r * 1.0, cx, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.0, cx + r * 0.95, cy - r * 0.9, cx + r * 1.0, cy - r * 0.32);
    cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.2, cx + r * 0.35, cy + r * 0.62, cx, cy + r * 0.95);
    cairo_close_path(cr);
    glossyFill(cr, rgb255(230, 40, 60), 0, 0, w, h, w * 0.04);
}

void check(cairo_t* cr, double w, double h, bool done) {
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

}  // namespace

void addUiFrames(Catalogue& c) {
    c.add(kUi + "panel.png", 600, 480, panel);
    c.add(kUi + "btn_green.png", 320, 120, [](cairo_t* cr, double w, double h) { button(cr, w, h, rgb255(80, 190, 60), false); });
    c.add(kUi + "btn_green_pressed.png", 320, 120,
          [](cairo_t* cr, double w, double h) { button(cr, w, h, rgb255(70, 170, 50), true); });
    c.add(kUi + "btn_blue.png", 320, 120, [](cairo_t* cr, double w, double h) { button(cr, w, h, rgb255(50, 140, 230), false); });
    c.add(kUi + "btn_blue_pressed.png", 320, 120,
          [](cairo_t* cr, double w, double h) { button(cr, w, h, rgb255(40, 120, 210), true); });
    c.add(kUi + "btn_close.png", 96, 96, [](cairo_t* cr, double w, double h) { check(cr, w, h, false); });
    c.add(kUi + "mark_done.png", 64, 64, [](cairo_t* cr, double w, double h) { check(cr, w, h, true); });
    c.add(kUi + "mark_fail.png", 64, 64, [](cairo_t* cr, double w, double h) { check(cr, w, h, false); });
    c.add(kUi + "star.png", 120, 120, [](cairo_t* cr, double w, double h) { star(cr, w, h, true); });
    c.add(kUi + "star_empty.png", 120, 120, [](cairo_t* cr, double w, double h) { star(cr, w, h, false); });
    c.add(kUi + "coin.png", 80, 80, coin);
    c.add(kUi + "heart.png", 80, 80, heart);
    c.add(kUi + "bar_bg.png", 400, 40, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
        setColor(cr, rgb255(40, 40, 70), 0.75);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    c.add(kUi + "bar_fill.png", 392, 32, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 0, 0, w, h, h / 2);
        glossyFill(cr, rgb255(250, 200, 50), 0, 0, w, h, 0);
    });
    c.add(kUi + "num_bg.png", 56, 56, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * M_PI);
        glossyFill(cr, rgb255(230, 60, 60), 0, 0, w, h, 3);
    });
    c.add(kUi + "num_plus.png", 56, 56, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * M_PI);
        glossyFill(cr, rgb255(80, 190, 60), 0, 0, w, h, 3);
        boldText(cr, "+", w / 2, h / 2, h * 0.8, {1, 1, 1}, rgb255(30, 90, 20), 3);
    });
    c.add(kUi + "booster_slot.png", 140, 140, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 6, 6, w - 12, h - 12, 28);
        setColor(cr, rgb255(255, 255, 255), 0.25);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    c.add(kUi + "selected.png", 160, 160, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, rgb255(255, 240, 120), 0.8);
        cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * M_PI);
        setColor(cr, rgb255(255, 230, 90));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    // The tutorial's spotlight: one per highlighted square, cut out of the dark overlay.
    c.add(kUi + "tutorial_mask.png", 122, 122, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 4, 4, w - 8, h - 8, 22);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    c.add(kUi + "top_bar.png", 720, 220, [](cairo_t* cr, double w, double h) {
        roundedRect(cr, -40, -40, w + 80, h + 30, 40);
        glossyFill(cr, rgb255(70, 120, 210), 0, 0, w, h, 4);
    });
    // The play background (720 x 1280 design units): sky above a meadow, calm so the board
    // stays in front.
    c.add("images/bg_game.png", 1440, 2560, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.72, 0.95);
        cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.75, 0.9, 0.98);
        cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.55, 0.8, 0.45);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.35, 0.62, 0.3);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.08 + i * 0.2), y = h * (0.09 + (i % 2) * 0.07);
            for (int k = 0; k < 3; ++k) {
                cairo_arc(cr, x + k * w * 0.05, y - (k == 1) * w * 0.025, w * 0.047, 0, 2 * M_PI);
                setColor(cr, {1, 1, 1}, 0.5);
                cairo_fill(cr);
            }
        }
    });
    // One dot of the touch trail; it fades out where the finger was.
    c.add("images/touch.png", 64, 64, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, rgb255(255, 250, 200), 0.95);
        starPath(cr, w / 2, h / 2, w * 0.32, w * 0.1, 4, 0);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
}

}  // namespace art
