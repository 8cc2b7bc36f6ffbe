// The frames of the shop, lives, one-time bundle and video dialogs ("ui/..."): the shared
// coin, sparkle, heart, counter bar, buttons and item slot, each dialog's panel with its title
// band, the pack cards and the six coin packs from a handful of coins to an overflowing chest.
// Sizes are twice the design size the layouts show them at.
#include <algorithm>
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "UiPaint.h"

namespace art {

namespace {

// Coins seen from the side, a stack of `count` from (cx, bottom) upwards.
void coinStack(cairo_t* cr, double cx, double bottom, double r, int count) {
    const double t = r * 0.28;
    for (int i = 0; i < count; ++i) {
        const double y = bottom - i * t;
        cairo_save(cr);
        cairo_translate(cr, cx + ((i * 37) % 5 - 2) * r * 0.03, y);
        cairo_scale(cr, r, r * 0.42);
        cairo_rectangle(cr, -1, -0.62, 2, 0.62);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        setColor(cr, rgb255(200, 130, 15));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + ((i * 37) % 5 - 2) * r * 0.03, y - t * 0.9);
        cairo_scale(cr, r, r * 0.42);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, 0, cx + r, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.88, 0.4);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.66, 0.1);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, rgb255(170, 105, 10));
        cairo_set_line_width(cr, r * 0.06);
        cairo_stroke(cr);
    }
}

// A heap of face-up coins in rows, widest at the bottom.
void coinPile(cairo_t* cr, double cx, double bottom, double r, int rows) {
    for (int row = 0; row < rows; ++row) {
        const int n = rows - row;
        for (int i = 0; i < n; ++i) {
            const double x = cx + (i - (n - 1) / 2.0) * r * 1.45 + ((row + i) % 2) * r * 0.08;
            uiCoin(cr, x, bottom - r - row * r * 1.05, r);
        }
    }
}

// A wooden chest, open with coins heaped over its rim (overflowing adds coins spilling out).
void chest(cairo_t* cr, double w, double h, bool overflowing) {
    const Rgb wood = rgb255(170, 95, 45), band = rgb255(235, 180, 50);
    const double bx = w * 0.2, bw = w * 0.6, by = h * 0.5, bh = h * 0.42;
    softShadow(cr, w / 2, h * 0.93, w * 0.42, h * 0.08, 0.35);
    // The lid, open behind.
    roundedRect(cr, bx + bw * 0.04, h * 0.16, bw * 0.92, h * 0.3, w * 0.05);
    glossyFill(cr, darker(wood, 0.15), bx, h * 0.16, bw, h * 0.3, 3);
    cairo_rectangle(cr, bx + bw * 0.04, h * 0.38, bw * 0.92, h * 0.05);
    setColor(cr, band);
    cairo_fill(cr);
    // The heap of coins inside.
    coinPile(cr, w / 2, by + h * 0.1, h * 0.095, overflowing ? 4 : 3);
    if (overflowing) {
        uiCoin(cr, w * 0.12, h * 0.86, h * 0.085);
        uiCoin(cr, w * 0.88, h * 0.84, h * 0.085);
        uiCoin(cr, w * 0.84, h * 0.62, h * 0.07);
        uiSparkle(cr, w * 0.25, h * 0.2, h * 0.1);
        uiSparkle(cr, w * 0.78, h * 0.12, h * 0.08);
    }
    // The box.
    roundedRect(cr, bx, by, bw, bh, w * 0.04);
    glossyFill(cr, wood, bx, by, bw, bh, 3);
    for (const double fx : {0.18, 0.82}) {
        cairo_rectangle(cr, bx + bw * fx - bw * 0.05, by, bw * 0.1, bh);
        setColor(cr, band);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, bx, by, bw, bh * 0.14);
    setColor(cr, band);
    cairo_fill(cr);
    // The lock plate.
    roundedRect(cr, w / 2 - bw * 0.08, by + bh * 0.2, bw * 0.16, bh * 0.34, bw * 0.04);
    glossyFill(cr, band, w / 2 - bw * 0.08, by + bh * 0.2, bw * 0.16, bh * 0.34, 2);
    cairo_arc(cr, w / 2, by + bh * 0.34, bw * 0.025, 0, 2 * M_PI);
    setColor(cr, rgb255(90, 50, 20));
    cairo_fill(cr);
}

// A tied sack with a coin mark, coins at its foot.
void sack(cairo_t* cr, double w, double h) {
    const Rgb cloth = rgb255(205, 160, 100);
    softShadow(cr, w / 2, h * 0.92, w * 0.32, h * 0.07, 0.35);
    const double cx = w / 2;
    cairo_move_to(cr, cx - w * 0.08, h * 0.28);
    cairo_curve_to(cr, cx - w * 0.32, h * 0.4, cx - w * 0.34, h * 0.9, cx, h * 0.9);
    cairo_curve_to(cr, cx + w * 0.34, h * 0.9, cx + w * 0.32, h * 0.4, cx + w * 0.08, h * 0.28);
    cairo_close_path(cr);
    glossyFill(cr, cloth, cx - w * 0.3, h * 0.28, w * 0.6, h * 0.62, 3);
    // The neck, its frill and the cord.
    cairo_move_to(cr, cx - w * 0.14, h * 0.1);
    cairo_line_to(cr, cx + w * 0.14, h * 0.1);
    cairo_line_to(cr, cx + w * 0.07, h * 0.28);
    cairo_line_to(cr, cx - w * 0.07, h * 0.28);
    cairo_close_path(cr);
    glossyFill(cr, cloth, cx - w * 0.14, h * 0.1, w * 0.28, h * 0.18, 3);
    roundedRect(cr, cx - w * 0.1, h * 0.25, w * 0.2, h * 0.06, h * 0.03);
    setColor(cr, rgb255(200, 50, 50));
    cairo_fill(cr);
    uiCoin(cr, cx, h * 0.62, h * 0.16);
    uiCoin(cr, w * 0.22, h * 0.84, h * 0.08);
    uiCoin(cr, w * 0.8, h * 0.85, h * 0.08);
}

void pack(cairo_t* cr, double w, double h, int size) {
    switch (size) {
        case 1: chest(cr, w, h, true); break;
        case 2: chest(cr, w, h, false); break;
        case 3: sack(cr, w, h); break;
        case 4:
            softShadow(cr, w / 2, h * 0.9, w * 0.38, h * 0.07, 0.3);
            coinPile(cr, w / 2, h * 0.92, h * 0.12, 4);
            break;
        case 5:
            softShadow(cr, w / 2, h * 0.9, w * 0.3, h * 0.07, 0.3);
            coinStack(cr, w * 0.38, h * 0.86, h * 0.16, 6);
            coinStack(cr, w * 0.62, h * 0.88, h * 0.16, 4);
            break;
        default:
            softShadow(cr, w / 2, h * 0.88, w * 0.24, h * 0.06, 0.3);
            coinStack(cr, w * 0.44, h * 0.86, h * 0.15, 2);
            uiCoin(cr, w * 0.6, h * 0.66, h * 0.17);
            break;
    }
}

// The card behind one coin pack: a violet card with a warm white edge and a light spot behind
// the picture, so the pack and the white count both read and the cards stand off the panel.
void packCard(cairo_t* cr, double w, double h) {
    const double r = w * 0.08;
    softShadow(cr, w / 2, h * 0.55, w * 0.52, h * 0.5, 0.25);
    roundedRect(cr, 6, 6, w - 12, h - 14, r);
    setColor(cr, rgb255(255, 246, 228));
    cairo_fill(cr);
    roundedRect(cr, 14, 14, w - 28, h - 30, r * 0.7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, h - 16);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.5, 0.36, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.18, 0.56);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glow(cr, w / 2, h * 0.3, w * 0.34, rgb255(255, 245, 200), 0.45);
}

// The gift card behind a one-time bundle: the pack card crossed by a red ribbon with a bow.
void giftCard(cairo_t* cr, double w, double h) {
    packCard(cr, w, h);
    const Rgb ribbon = rgb255(220, 45, 70);
    cairo_save(cr);
    roundedRect(cr, 14, 14, w - 28, h - 30, w * 0.056);
    cairo_clip(cr);
    cairo_rectangle(cr, w * 0.1, 0, w * 0.05, h);
    glossyFill(cr, ribbon, w * 0.1, 0, w * 0.05, h, 0);
    cairo_rectangle(cr, 0, h * 0.16, w, h * 0.08);
    glossyFill(cr, ribbon, 0, h * 0.16, w, h * 0.08, 0);
    cairo_restore(cr);
    // The bow where they cross.
    const double bx = w * 0.125, by = h * 0.2, s = h * 0.14;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + side * s * 1.3, by - s * 1.0, bx + side * s * 1.5, by + s * 0.6, bx, by);
        cairo_close_path(cr);
        glossyFill(cr, ribbon, bx - s * 1.5, by - s, s * 3, s * 1.6, 3);
    }
    cairo_arc(cr, bx, by, s * 0.28, 0, 2 * M_PI);
    glossyFill(cr, ribbon, bx - s * 0.3, by - s * 0.3, s * 0.6, s * 0.6, 2);
}

// The dark rounded bar behind a coin total.
void counterBar(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
    setColor(cr, rgb255(15, 25, 70), 0.78);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(255, 240, 215), 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, h * 0.4, 12, w - h * 0.8, (h - 24) * 0.3, (h - 24) * 0.15);
    setColor(cr, {1, 1, 1}, 0.1);
    cairo_fill(cr);
}

// The heart with a white infinity sign: lives are unlimited for a while.
void infiniteHeart(cairo_t* cr, double w, double h) {
    uiHeart(cr, w * 0.03, h * 0.03, w * 0.94, h * 0.92);
    const double cx = w / 2, cy = h * 0.47, a = w * 0.2;
    cairo_new_path(cr);
    for (int i = 0; i <= 96; ++i) {  // the lemniscate of Bernoulli
        const double t = i * 2 * M_PI / 96, d = 1 + std::sin(t) * std::sin(t);
        cairo_line_to(cr, cx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, rgb255(130, 10, 25), 0.6);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
}

// A small heart with a green plus badge: one free life.
void freeLife(cairo_t* cr, double w, double h) {
    uiHeart(cr, w * 0.02, h * 0.06, w * 0.8, h * 0.74);
    const double r = w * 0.22, cx = w - r - 2, cy = h - r - 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    glossyFill(cr, uiGreen(), cx - r, cy - r, 2 * r, 2 * r, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.42, cy);
    cairo_line_to(cr, cx + r * 0.42, cy);
    cairo_move_to(cr, cx, cy - r * 0.42);
    cairo_line_to(cr, cx, cy + r * 0.42);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, r * 0.3);
    cairo_stroke(cr);
}

// A white play triangle in a white ring, on the watch button.
void playIcon(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w * 0.42;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, rgb255(20, 40, 90), 0.35);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, w * 0.08);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.32, cy - r * 0.48);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.32, cy + r * 0.48);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// An empty item slot: a translucent rounded square with a dashed edge.
void emptySlot(cairo_t* cr, double w, double h) {
    roundedRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.84, w * 0.2);
    setColor(cr, rgb255(10, 25, 70), 0.35);
    cairo_fill_preserve(cr);
    const double dash[] = {w * 0.08, w * 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, {1, 1, 1}, 0.75);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

void addShopFrames(Catalogue& c) {
    c.add("ui/common/coin.png", 128, 128, [](cairo_t* cr, double w, double h) { uiCoin(cr, w / 2, h / 2, w * 0.46); });
    c.add("ui/common/sparkle.png", 32, 32, [](cairo_t* cr, double w, double h) { uiSparkle(cr, w / 2, h / 2, w / 2); });
    c.add("ui/common/heart.png", 192, 176,
          [](cairo_t* cr, double w, double h) { uiHeart(cr, w * 0.03, h * 0.03, w * 0.94, h * 0.92); });
    c.add("ui/common/counter_bar.png", 520, 128, counterBar);
    c.add("ui/common/btn_green.png", 520, 168, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiGreen(), false); });
    c.add("ui/common/btn_green_on.png", 520, 168,
          [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiGreen(), true); });
    c.add("ui/common/btn_blue.png", 520, 168, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiBlue(), false); });
    c.add("ui/common/btn_blue_on.png", 520, 168, [](cairo_t* cr, double w, double h) { uiButton(cr, w, h, uiBlue(), true); });
    c.add("ui/common/btn_close.png", 160, 160, [](cairo_t* cr, double w, double h) { uiCloseButton(cr, w, h, false); });
    c.add("ui/common/btn_close_on.png", 160, 160, [](cairo_t* cr, double w, double h) { uiCloseButton(cr, w, h, true); });
    c.add("ui/common/booster_none.png", 160, 160, emptySlot);

    // Panels: the title sits on the band across the top (its centre 10-80 units below the top).
    c.add("ui/shop/panel.png", 1280, 1800, [](cairo_t* cr, double w, double h) { uiHeaderPanel(cr, w, h, 30, 120); });
    c.add("ui/shop/pack_bg.png", 560, 420, packCard);
    for (int n = 1; n <= 6; ++n) {
        std::string name = "ui/shop/pack";
        name += std::to_string(n);
        name += ".png";
        c.add(name, 320, 220,
              [n](cairo_t* cr, double w, double h) { pack(cr, w, h, n); });
    }
    c.add("ui/lives/panel.png", 1200, 1040, [](cairo_t* cr, double w, double h) { uiHeaderPanel(cr, w, h, 30, 130); });
    c.add("ui/lives/free_life.png", 112, 112, freeLife);
    c.add("ui/lives/infinite.png", 192, 176, infiniteHeart);
    c.add("ui/onetime/panel.png", 1360, 2000, [](cairo_t* cr, double w, double h) { uiHeaderPanel(cr, w, h, 30, 240); });
    c.add("ui/onetime/pack_bg.png", 1280, 640, giftCard);
    c.add("ui/video/panel.png", 1200, 1120, [](cairo_t* cr, double w, double h) { uiHeaderPanel(cr, w, h, 30, 130); });
    c.add("ui/video/play.png", 112, 112, playIcon);
}

}  // namespace art
