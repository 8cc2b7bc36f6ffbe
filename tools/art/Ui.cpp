// The screens' own pictures of "images/plist/img_UI.plist": warm white panels with a soft
// shadow, green primary and blue secondary buttons, the red round close button, bars, stars,
// coins, hearts, count badges, the play background and the touch trail. The frames of the level
// scene and its dialogs are in UiLevel.cpp.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "UiPaint.h"

namespace art {

namespace {

const std::string kUi = "images/plist/UI/";

}  // namespace

// The play background: sky above a meadow, calm so the board stays in front.
void drawPlayBackground(cairo_t* cr, double w, double h) {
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
}

void addUiFrames(Catalogue& c) {
    c.add(kUi + "panel.png", 600, 480, [](cairo_t* cr, double w, double h) { uiPanel(cr, w, h, 16, false); });
    // The level screens draw these wide buttons at 300 x 90 and the close button at 80 x 80.
    c.add(kUi + "btn_green.png", 600, 180, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiGreen(), false); });
    c.add(kUi + "btn_green_pressed.png", 600, 180,
          [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiGreen(), true); });
    c.add(kUi + "btn_blue.png", 600, 180, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiBlue(), false); });
    c.add(kUi + "btn_blue_pressed.png", 600, 180,
          [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiBlue(), true); });
    c.add(kUi + "btn_red.png", 600, 180, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiRed(), false); });
    c.add(kUi + "btn_close.png", 160, 160, [](cairo_t* cr, double w, double h) { uiCloseButton(cr, w, h, false); });
    c.add(kUi + "mark_done.png", 64, 64, [](cairo_t* cr, double w, double h) { uiMark(cr, w, h, true); });
    c.add(kUi + "mark_fail.png", 64, 64, [](cairo_t* cr, double w, double h) { uiMark(cr, w, h, false); });
    c.add(kUi + "star.png", 120, 120, [](cairo_t* cr, double w, double h) { uiStar(cr, w / 2, h / 2, w * 0.47, true); });
    c.add(kUi + "star_empty.png", 120, 120,
          [](cairo_t* cr, double w, double h) { uiStar(cr, w / 2, h / 2, w * 0.47, false); });
    c.add(kUi + "coin.png", 80, 80, [](cairo_t* cr, double w, double h) { uiCoin(cr, w / 2, h / 2, w * 0.46); });
    c.add(kUi + "heart.png", 80, 80, [](cairo_t* cr, double w, double h) { uiHeart(cr, w * 0.04, h * 0.06, w * 0.92, h * 0.86); });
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
    // Count badges, drawn at 40-44 units: a red disc behind a white count, a green plus to buy.
    c.add(kUi + "num_bg.png", 88, 88, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * M_PI);
        glossyFill(cr, rgb255(225, 50, 60), w * 0.12, h * 0.12, w * 0.76, h * 0.76, 3);
    });
    c.add(kUi + "num_plus.png", 88, 88, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * M_PI);
        glossyFill(cr, uiGreen(), w * 0.12, h * 0.12, w * 0.76, h * 0.76, 3);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, w * 0.13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.32, h / 2);
        cairo_line_to(cr, w * 0.68, h / 2);
        cairo_move_to(cr, w / 2, h * 0.32);
        cairo_line_to(cr, w / 2, h * 0.68);
        cairo_stroke(cr);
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
    // The play background (720 x 1280 design units), also a frame of the level screen.
    c.add("images/bg_game.png", 1440, 2560, drawPlayBackground);
    // One dot of the touch trail; it fades out where the finger was.
    c.add("images/touch.png", 64, 64, [](cairo_t* cr, double w, double h) {
        glow(cr, w / 2, h / 2, w / 2, rgb255(255, 250, 200), 0.95);
        starPath(cr, w / 2, h / 2, w * 0.32, w * 0.1, 4, 0);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
}

}  // namespace art
