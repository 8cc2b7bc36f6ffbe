// The board's own pictures: the checker plates of the cells, the frame pieces around the
// enabled cells (edges, outer and inner corners, fillers), warp tiles, the gravity and expand
// arrows and the conveyor belts with their moving chevrons. A calm dark blue with a light rim,
// so the pieces on it stand out.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"

namespace art {

namespace {

const std::string kMap = "images/plist/tex_map/";
const std::string kCandy = "images/plist/img_candy/";
constexpr double M = kCell / 2.0;
constexpr int kRim = 24;  // thickness of a frame piece in pixels

Rgb rimLight() { return rgb255(235, 240, 255); }
Rgb rimDark() { return rgb255(120, 140, 200); }

void rimBand(cairo_t* cr, double x, double y, double w, double h, bool horizontal) {
    cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(0, y, 0, y + h) : cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, rimDark().r, rimDark().g, rimDark().b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, rimLight().r, rimLight().g, rimLight().b);
    cairo_pattern_add_color_stop_rgb(p, 1, rimDark().r, rimDark().g, rimDark().b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A quarter ring of the rim around the corner point (cx, cy), from angle a0 to a1.
void rimArc(cairo_t* cr, double cx, double cy, double a0, double a1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, kRim);
    cairo_pattern_add_color_stop_rgb(p, 0, rimDark().r, rimDark().g, rimDark().b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, rimLight().r, rimLight().g, rimLight().b);
    cairo_pattern_add_color_stop_rgb(p, 1, rimDark().r, rimDark().g, rimDark().b);
    cairo_set_source(cr, p);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, kRim, a0, a1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void chevron(cairo_t* cr, double x, double y, double angle, double size, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size * 0.5, -size * 0.6);
    cairo_line_to(cr, size * 0.4, 0);
    cairo_line_to(cr, -size * 0.5, size * 0.6);
    cairo_restore(cr);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, size * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The belt under a conveyor square, straight or turning between two sides.
void beltStraight(cairo_t* cr, bool horizontal) {
    roundedRect(cr, 2, 2, 146, 146, 10);
    setColor(cr, rgb255(55, 60, 75), 0.92);
    cairo_fill(cr);
    for (int s = 0; s < 2; ++s) {
        if (horizontal) {
            rimBand(cr, 0, s ? 132 : 4, 150, 14, true);
        } else {
            rimBand(cr, s ? 132 : 4, 0, 14, 150, false);
        }
    }
}

// Corner of sides (sx, sy): sx -1 left / +1 right, sy -1 top / +1 bottom.
void beltCorner(cairo_t* cr, int sx, int sy) {
    const double cx = sx < 0 ? 0 : 150, cy = sy < 0 ? 0 : 150;
    roundedRect(cr, 2, 2, 146, 146, 10);
    setColor(cr, rgb255(55, 60, 75), 0.92);
    cairo_fill(cr);
    setColor(cr, rimLight(), 0.9);
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 140, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void beltChevronsStraight(cairo_t* cr, double angle) {
    for (int i = 0; i < 3; ++i) {
        const double t = (i - 1) * 42;
        chevron(cr, M + t * std::cos(angle), M + t * std::sin(angle), angle, 36, rgb255(255, 220, 90), 0.95);
    }
}

// Chevrons along the quarter arc around the corner, from side `from` to side `to`.
void beltChevronsCorner(cairo_t* cr, int sx, int sy, bool clockwise) {
    const double cx = sx < 0 ? 0 : 150, cy = sy < 0 ? 0 : 150;
    // The arc's angles seen from the corner point, pointing into the square.
    const double base = std::atan2(sy < 0 ? 1 : -1, sx < 0 ? 1 : -1);
    for (int i = 0; i < 3; ++i) {
        const double a = base + (i - 1) * 0.5;
        const double x = cx + 75 * std::cos(a), y = cy + 75 * std::sin(a);
        const double tangent = a + (clockwise ? M_PI / 2 : -M_PI / 2);
        chevron(cr, x, y, tangent, 34, rgb255(255, 220, 90), 0.95);
    }
}

void warp(cairo_t* cr, bool entrance) {
    const Rgb c = entrance ? rgb255(150, 70, 220) : rgb255(40, 190, 170);
    glow(cr, M, M, 72, c, 0.65);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, M, M);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0, 0, 62 - k * 16, 0.3 + k, 0.3 + k + 4.6);
        cairo_restore(cr);
        setColor(cr, lighter(c, 0.3 + 0.2 * k));
        cairo_stroke(cr);
    }
    // Pieces flow down through a warp drawn upright (the tile is turned with the gravity).
    chevron(cr, M, entrance ? M + 8 : M - 8, M_PI / 2, 30, {1, 1, 1}, 0.95);
    chevron(cr, M, entrance ? M + 40 : M - 40 + 64, M_PI / 2, 22, {1, 1, 1}, 0.7);
}

}  // namespace

void addBoardFrames(Catalogue& c) {
    // Plates: a translucent dark blue checker.
    for (int k = 1; k <= 2; ++k) {
        c.add(kMap + "map_cell_" + std::to_string(k) + ".png", [k](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            setColor(cr, k == 1 ? rgb255(40, 60, 120) : rgb255(55, 80, 150), 0.82);
            cairo_fill(cr);
            glow(cr, w * 0.3, h * 0.3, w * 0.6, {1, 1, 1}, 0.05);
        });
    }
    // Frame edges (numbered like a phone keypad: 8 top, 6 right, 2 bottom, 4 left; 7 9 3 1 the
    // outer corners, 5 the filler where two frames meet).
    const int edge = 172, tall = 200;
    c.add(kMap + "borders_8.png", edge, kRim, [](cairo_t* cr, double w, double h) { rimBand(cr, 0, 0, w, h, true); });
    c.add(kMap + "borders_2.png", edge, kRim, [](cairo_t* cr, double w, double h) { rimBand(cr, 0, 0, w, h, true); });
    c.add(kMap + "borders_4.png", kRim, tall, [](cairo_t* cr, double w, double h) { rimBand(cr, 0, 0, w, h, false); });
    c.add(kMap + "borders_6.png", kRim, tall, [](cairo_t* cr, double w, double h) { rimBand(cr, 0, 0, w, h, false); });
    c.add(kMap + "borders_5.png", kRim, kRim, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, rimLight());
        cairo_fill(cr);
    });
    struct Corner {
        const char* name;
        double cx, cy, a0;
    };
    // Outer corners round off around the frame's outside point; inner corners around the inside.
    const Corner outer[] = {{"borders_7.png", kRim, kRim, M_PI},
                            {"borders_9.png", 0, kRim, 1.5 * M_PI},
                            {"borders_3.png", 0, 0, 0},
                            {"borders_1.png", kRim, 0, 0.5 * M_PI}};
    for (const Corner& k : outer) {
        c.add(kMap + k.name, kRim, kRim, [k](cairo_t* cr, double, double) { rimArc(cr, k.cx, k.cy, k.a0, k.a0 + M_PI / 2); });
    }
    const Corner inner[] = {{"interior_borders_7.png", 0, 0, 0},
                            {"interior_borders_9.png", kRim, 0, 0.5 * M_PI},
                            {"interior_borders_3.png", kRim, kRim, M_PI},
                            {"interior_borders_1.png", 0, kRim, 1.5 * M_PI}};
    for (const Corner& k : inner) {
        c.add(kMap + k.name, kRim, kRim, [k](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            setColor(cr, rimLight());
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_arc(cr, k.cx, k.cy, kRim * 0.45, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        });
    }
    for (int k = 1; k <= 2; ++k) {
        c.add(kMap + "cross_border_" + std::to_string(k) + ".png", kRim, kRim, [](cairo_t* cr, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
            setColor(cr, rimLight());
            cairo_fill(cr);
        });
    }
    c.add(kMap + "tile_warp_1.png", [](cairo_t* cr, double, double) { warp(cr, true); });
    c.add(kMap + "tile_warp_2.png", [](cairo_t* cr, double, double) { warp(cr, false); });

    // The gravity arrow points right when unturned; the board turns it per gravity.
    c.add(kCandy + "move_arrow.png", [](cairo_t* cr, double, double) {
        chevron(cr, M - 14, M, 0, 60, {1, 1, 1}, 0.9);
        chevron(cr, M + 22, M, 0, 60, {1, 1, 1}, 0.6);
    });
    // Expand arrows below (tile_roll) and above (tile_roll_2) a growing board.
    c.add(kCandy + "tile_roll.png", kCell, 60, [](cairo_t* cr, double w, double h) {
        chevron(cr, w / 2, h / 2, M_PI / 2, 40, rgb255(255, 230, 120), 0.95);
    });
    c.add(kCandy + "tile_roll_2.png", kCell, 60, [](cairo_t* cr, double w, double h) {
        chevron(cr, w / 2, h / 2, -M_PI / 2, 40, rgb255(255, 230, 120), 0.95);
    });

    // Conveyor belts: straight ones by the direction they carry, corners by the two sides they
    // join ("_2" is the belt under the pieces, the plain name its chevrons).
    struct Straight {
        const char* name;
        double angle;
    };
    const Straight straight[] = {{"Right", 0}, {"Left", M_PI}, {"Down", M_PI / 2}, {"Up", -M_PI / 2}};
    for (const Straight& s : straight) {
        const bool horizontal = std::abs(std::sin(s.angle)) < 0.5;
        c.add(kCandy + "tile_move" + s.name + "_2.png", [horizontal](cairo_t* cr, double, double) { beltStraight(cr, horizontal); });
        c.add(kCandy + "tile_move" + s.name + ".png", [s](cairo_t* cr, double, double) { beltChevronsStraight(cr, s.angle); });
    }
    struct CornerBelt {
        const char* key;
        int sx, sy;
    };
    const CornerBelt corners[] = {{"TL", -1, -1}, {"TR", 1, -1}, {"BL", -1, 1}, {"BR", 1, 1}};
    for (const CornerBelt& k : corners) {
        c.add(kCandy + "tile_movecorner_" + k.key + "_2.png", [k](cairo_t* cr, double, double) { beltCorner(cr, k.sx, k.sy); });
        for (int up = 0; up <= 1; ++up) {
            // "up" carries pieces upwards through the turn, "down" downwards.
            const bool clockwise = (k.sx * k.sy > 0) == (up == 1);
            c.add(kCandy + "tile_movecorner_" + k.key + (up ? "_up.png" : "_down.png"),
                  [k, clockwise](cairo_t* cr, double, double) { beltChevronsCorner(cr, k.sx, k.sy, clockwise); });
        }
    }
}

}  // namespace art
