// Pictures of the effects and particles: white flashes, shock rings, sweep beams with a bright
// head, sparks, smoke, small shards of each piece shape, and the particle textures the pieces
// name when they break. Effect sprites are mostly white and tinted by their layout, so one
// picture serves all six colours.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "Pieces.h"

namespace art {

namespace {

// Effects.cpp refers to these sprites by the same full names, so a picture renamed here must be
// renamed there as well.
const std::string kFx = "images/plist/img_effect/";
const std::string kPieces = "images/particlePieces/";

// Lays down the outline for the colour index, then fills it. The 0.36 factor gives a radius of
// about 23 on a 64 pixel picture, which leaves a margin around the shape.
void shard(cairo_t* cr, double w, double h, int colorIndex) {
    shapePath(cr, colorIndex, w / 2, h / 2, w * 0.36);
    glossyFill(cr, pieceTint(colorIndex), 0, 0, w, h, w * 0.05);
}

// The outline depends only on the seed, with no random numbers, so the same picture comes out on
// every run.
void chunk(cairo_t* cr, double w, double h, Rgb c, int seed) {
    // An irregular broken piece.
    cairo_new_path(cr);
    // Six corners 60 degrees apart, the whole shape turned by 0.4 radians per seed step.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + seed * 0.4;
        // The radius cycles through 0.30, 0.42 and 0.54 of the width. Seed 0 starts at 0.30 and
        // seed 1 at 0.42; seeds three apart share the radii and differ only in their turn.
        const double r = w * (0.3 + 0.12 * ((i + seed) % 3));
        // The path is empty at first, so Cairo treats the first line_to as a move_to.
        cairo_line_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
    }
    cairo_close_path(cr);
    glossyFill(cr, c, 0, 0, w, h, w * 0.05);
}

}  // namespace

// Registers drawing callbacks under their names and nominal sizes. The callbacks also run later,
// when a sheet draws the picture, so those made in loops capture the index by value.
void addEffectFrames(Catalogue& c) {
    c.add(kFx + "flash.png", 128, 128, [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, {1, 1, 1}, 1.0); });
    c.add(kFx + "ring.png", 256, 256, [](cairo_t* cr, double w, double h) {
        // Eight circles 2 pixels apart, each stroked 5 wide, overlap into one soft band.
        for (int i = 0; i < 8; ++i) {
            cairo_arc(cr, w / 2, h / 2, w * 0.42 - i * 2, 0, 2 * M_PI);
            // Alpha climbs 0.12, 0.22, 0.32, peaks at 0.52 for i = 3, then falls back by 0.1 a
            // step to 0.12, so both edges of the ring fade out.
            setColor(cr, {1, 1, 1}, 0.12 + 0.1 * (i < 3 ? i : 7 - i));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    });
    // The sweep beam runs along x; its head (right end) is wider and brighter.
    c.add(kFx + "beam.png", 300, 80, [](cairo_t* cr, double w, double h) {
        // The tail is 12 pixels high and the body widens to 60 at w - 40, where the curve rounds
        // off the head. Layouts that send a beam to the left turn it by 180 degrees so that the
        // head still leads.
        cairo_move_to(cr, 0, h / 2 - 6);
        cairo_line_to(cr, w - 40, h / 2 - 30);
        cairo_curve_to(cr, w, h / 2 - 30, w, h / 2 + 30, w - 40, h / 2 + 30);
        cairo_line_to(cr, 0, h / 2 + 6);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
        // The beam starts transparent at the tail, reaches 0.7 alpha at x = 210 and is opaque at
        // the right edge.
        cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern after set_source, so this only gives
        // up the one from creation.
        cairo_pattern_destroy(p);
        // Radius 36 around (260, 40) ends at x = 296 and y = 4 to 76, just inside the 300 x 80
        // picture.
        glow(cr, w - 40, h / 2, 36, {1, 1, 0.9}, 0.9);
    });
    c.add(kFx + "spark.png", 64, 64, [](cairo_t* cr, double w, double h) {
        // The halo goes down first so that the thin four-pointed star stays crisp on top of it.
        glow(cr, w / 2, h / 2, w / 2, {1, 1, 1}, 0.6);
        starPath(cr, w / 2, h / 2, w * 0.48, w * 0.08, 4, 0);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    c.add(kFx + "star_small.png", 64, 64, [](cairo_t* cr, double w, double h) {
        starPath(cr, w / 2, h / 2, w * 0.46, w * 0.2, 5, 0);
        // This star carries its own gold, so the layouts use it with a white tint, which leaves
        // the colour unchanged.
        glossyFill(cr, rgb255(255, 210, 50), 0, 0, w, h, 2);
    });
    c.add(kFx + "smoke.png", 96, 96, [](cairo_t* cr, double w, double h) {
        // Three overlapping puffs at 0.35, 0.50 and 0.65 of the width, the middle one slightly
        // lower. With radius 0.3 they span 0.05 to 0.95, inside the picture.
        for (int i = 0; i < 3; ++i) glow(cr, w * (0.35 + 0.15 * i), h * (0.45 + 0.05 * (i % 2)), w * 0.3, {1, 1, 1}, 0.5);
    });
    c.add(kFx + "light.png", 74, 40, [](cairo_t* cr, double w, double h) {
        // Fades only across the height and is constant along x, so it can be stretched lengthwise
        // without changing its look.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    c.add(kFx + "curtain.png", 64, 64, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, {0, 0, 0});
        cairo_fill(cr);
    });
    // Five moves left: a bold 5 on an alarm clock, understood in every language.
    c.add(kFx + "five_left.png", 260, 260, [](cairo_t* cr, double w, double h) {
        // Painted back to front: halo, bells, case, face, digit. The case must follow the bells
        // because it covers their lower edges.
        glow(cr, w / 2, h / 2, w / 2, rgb255(255, 220, 120), 0.7);
        // The step of 2 skips 0, giving one bell on each side, at x of about 60 and 200.
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, w / 2 + s * w * 0.27, h * 0.22, w * 0.1, 0, 2 * M_PI);
            glossyFill(cr, rgb255(230, 60, 60), 0, 0, w, h, 3);
        }
        cairo_arc(cr, w / 2, h * 0.55, w * 0.38, 0, 2 * M_PI);
        glossyFill(cr, rgb255(240, 80, 60), 0, 0, w, h, 5);
        // The white face has radius 0.3 against 0.38 for the case, which leaves a red rim about 21
        // pixels wide.
        cairo_arc(cr, w / 2, h * 0.55, w * 0.3, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        boldText(cr, "5", w / 2, h * 0.56, h * 0.42, rgb255(220, 50, 40), {1, 1, 1}, 0);
    });
    for (int i = 0; i < 6; ++i) {
        c.add(kFx + "shard_" + std::to_string(i) + ".png", 64, 64,
              [i](cairo_t* cr, double w, double h) { shard(cr, w, h, i); });
        // The particle texture of a breaking piece: a small copy of its shape.
        c.add(kPieces + "mission - block_" + std::to_string(i) + ".png", 64, 64,
              [i](cairo_t* cr, double w, double h) { shard(cr, w, h, i); });
        // The box and jar pieces of one colour differ in two ways: the jar is lightened by 0.5
        // instead of 0.1, and its seed is offset by 2, so the outlines are not the same.
        c.add(kPieces + "par_box_" + std::to_string(i) + ".png", 64, 64,
              [i](cairo_t* cr, double w, double h) { chunk(cr, w, h, lighter(pieceTint(i), 0.1), i); });
        c.add(kPieces + "par_jar_" + std::to_string(i) + ".png", 64, 64,
              [i](cairo_t* cr, double w, double h) { chunk(cr, w, h, lighter(pieceTint(i), 0.5), i + 2); });
    }
    // The materials without a piece colour use fixed colours and seeds, each seed giving another
    // outline.
    c.add(kPieces + "par_box_nor.png", 64, 64, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, rgb255(196, 132, 72), 1); });
    c.add(kPieces + "par_jar_nor.png", 64, 64, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, rgb255(200, 235, 250), 3); });
    c.add(kPieces + "ice_oven.png", 64, 64, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, rgb255(190, 235, 255), 4); });
    c.add(kPieces + "Par_Lava_break.png", 64, 64, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, rgb255(235, 90, 25), 5); });
    c.add(kPieces + "wired.png", 64, 64, [](cairo_t* cr, double w, double h) {
        setColor(cr, rgb255(215, 175, 110));
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.2, h * 0.7);
        // An S-shaped curve, since its two control points lie on opposite sides. The round caps
        // add 5 pixels at each end, still inside the picture.
        cairo_curve_to(cr, w * 0.4, h * 0.2, w * 0.6, h * 0.8, w * 0.8, h * 0.3);
        cairo_stroke(cr);
    });
    c.add(kPieces + "crown.png", 64, 64, [](cairo_t* cr, double w, double h) {
        starPath(cr, w / 2, h / 2, w * 0.45, w * 0.2, 5, 0.3);
        glossyFill(cr, rgb255(245, 195, 45), 0, 0, w, h, 2);
    });
    // No character is drawn: the ten pictures share one colour, and n only selects the outline.
    for (int n = 0; n <= 9; ++n) {
        c.add(kPieces + "letter" + std::to_string(n) + ".png", 64, 64,
              [n](cairo_t* cr, double w, double h) { chunk(cr, w, h, rgb255(250, 225, 160), n); });
    }
}

}  // namespace art
