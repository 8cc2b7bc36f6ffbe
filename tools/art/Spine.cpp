// The parts of the skeletal animations ("spine/<skeleton>/<part>", atlas
// "images/plist/img_spine.plist"): the line sweep's beam, head, flash and spark; the map's
// creatures and decorations; the mascot and the bonus-time character; the challenge cats; the
// title logo; the transition curtain; the key dialog. Parts are drawn upright and centred at
// the sizes the skeleton files show them; glow parts are white so the skeleton can tint them.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "Pieces.h"

namespace art {

namespace {

// Adds an ellipse to the current path without painting it, so several can be combined and filled
// together. The unit circle is drawn under a scaled matrix, and the matrix is restored before any
// fill or stroke, so line widths and gradients stay undistorted; the path itself survives
// cairo_restore. Both radii must be non-zero, as cairo rejects a scale of 0.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The glow is drawn with radius 1 in a space stretched to half the box, so a box that isn't square
// gets an oval glow: 140 x 120 gives half axes of 70 and 60.
void whiteGlow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    glow(cr, 0, 0, 1, {1, 1, 1}, 1.0);
    cairo_restore(cr);
}

// All radii come from the shorter side, so the star keeps its shape in any box. The glow goes
// first and lies under the solid star.
void fourStar(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, std::min(w, h) / 2, {1, 1, 1}, 0.6);
    starPath(cr, w / 2, h / 2, std::min(w, h) * 0.48, std::min(w, h) * 0.09, 4, 0);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

void eyes(cairo_t* cr, double w, double h, int mood) {  // 0 open, 1 closed, 2 happy
    setColor(cr, rgb255(40, 30, 45));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, h * 0.14);
    // s is -1 and then 1, which mirrors the eyes about the middle: centres at 0.23 and 0.77 of the
    // width.
    for (int s = -1; s <= 1; s += 2) {
        const double cx = w / 2 + s * w * 0.27, cy = h / 2;
        if (mood == 0) {
            ellipse(cr, cx, cy, w * 0.13, h * 0.4);
            setColor(cr, rgb255(40, 30, 45));
            cairo_fill(cr);
            // The highlight sits up and to the left in both eyes. Its offset does not use s, so
            // the light seems to come from one side instead of being mirrored.
            cairo_arc(cr, cx - w * 0.04, cy - h * 0.15, h * 0.12, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
            setColor(cr, rgb255(40, 30, 45));
        } else if (mood == 1) {
            // A closed eye is a flat line as wide as the open eye's oval; the round caps set above
            // add half a line width at each end.
            cairo_move_to(cr, cx - w * 0.13, cy);
            cairo_line_to(cr, cx + w * 0.13, cy);
            cairo_stroke(cr);
        } else {
            // With y pointing down, the angles from 1.1 pi to 1.9 pi pass over the top of the
            // circle, which gives an upward arch. The centre is lowered by 0.2 h to bring the arch
            // back towards the middle. Every mood other than 0 and 1 ends up here.
            cairo_arc(cr, cx, cy + h * 0.2, w * 0.12, M_PI * 1.1, M_PI * 1.9);
            cairo_stroke(cr);
        }
    }
}

// Draws either an open mouth with a tongue or a plain smile line, each on its own path in the
// given box.
void mouth(cairo_t* cr, double w, double h, bool open) {
    if (open) {
        ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.42);
        setColor(cr, rgb255(120, 30, 40));
        cairo_fill(cr);
        // The tongue ends at 0.86 h and the mouth at 0.92 h, so a dark rim stays visible below it.
        ellipse(cr, w / 2, h * 0.7, w * 0.22, h * 0.16);
        setColor(cr, rgb255(240, 110, 120));
        cairo_fill(cr);
        return;
    }
    setColor(cr, rgb255(120, 30, 40));
    cairo_set_line_width(cr, h * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The circle's centre lies above the box and only its lower quarter is stroked. The radius
    // depends on the width and the centre on the height: at 60 x 30 the centre is at y -3 and the
    // radius 21.6, so the smile runs from about y 12 at its ends to 18.6 in the middle. Other
    // proportions move it within the box.
    cairo_arc(cr, w / 2, -h * 0.1, w * 0.36, M_PI * 0.25, M_PI * 0.75);
    cairo_stroke(cr);
}

// The mascot: a round gummy creature in warm orange with a cream belly.
const Rgb kMascot = {0.98, 0.58, 0.28};

// The belly is filled after the body so that it lies on top, a little below the body's centre.
void mascotBody(cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h * 0.52, w * 0.46, h * 0.46);
    glossyFill(cr, kMascot, 0, 0, w, h, 4);
    ellipse(cr, w / 2, h * 0.6, w * 0.28, h * 0.3);
    setColor(cr, rgb255(255, 230, 190));
    cairo_fill(cr);
}

// Painted back to front: ears, head, cheeks. The head starts at 0.12 h and the ears reach down to
// 0.34 h, so the head hides their lower part and no seam shows.
void mascotHead(cairo_t* cr, double w, double h) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, w / 2 + s * w * 0.33, h * 0.2, w * 0.12, h * 0.14);
        glossyFill(cr, kMascot, 0, 0, w, h, 4);
    }
    ellipse(cr, w / 2, h * 0.55, w * 0.46, h * 0.43);
    glossyFill(cr, kMascot, 0, 0, w, h, 4);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, w / 2 + s * w * 0.3, h * 0.7, w * 0.08, h * 0.06);
        // At 0.6 opacity the orange of the head shows through the cheeks.
        setColor(cr, rgb255(255, 120, 120), 0.6);
        cairo_fill(cr);
    }
}

// The corner radius is half of the limb's width (0.35 of 0.7 w), so both ends are fully round. The
// colour is a parameter because the mascot's arms and the cats' legs share this shape.
void arm(cairo_t* cr, double w, double h, Rgb c) {
    roundedRect(cr, w * 0.15, h * 0.05, w * 0.7, h * 0.9, w * 0.35);
    glossyFill(cr, c, 0, 0, w, h, 3);
}

// One function draws both cat parts so that fur and stripes match. The head flag adds the ears,
// moves the oval down to make room for them and shifts the stripes.
void catBody(cairo_t* cr, double w, double h, bool head) {
    const Rgb fur = rgb255(245, 175, 90);
    if (head) {
        for (int s = -1; s <= 1; s += 2) {
            // Both lower corners of an ear lie inside the head's oval, which is filled later and
            // covers the ear's base.
            cairo_move_to(cr, w / 2 + s * w * 0.42, h * 0.5);
            cairo_line_to(cr, w / 2 + s * w * 0.38, h * 0.04);
            cairo_line_to(cr, w / 2 + s * w * 0.08, h * 0.3);
            cairo_close_path(cr);
            glossyFill(cr, fur, 0, 0, w, h, 3);
        }
        ellipse(cr, w / 2, h * 0.58, w * 0.45, h * 0.38);
    } else {
        ellipse(cr, w / 2, h / 2, w * 0.47, h * 0.42);
    }
    // Fills whichever oval the branch above left as the current path.
    glossyFill(cr, fur, 0, 0, w, h, 4);
    setColor(cr, rgb255(215, 130, 60), 0.8);
    cairo_set_line_width(cr, 5);
    for (int i = -1; i <= 1; ++i) {  // stripes
        // The outer stripes lean inwards, from 0.16 w off the middle at the top to 0.12 w at the
        // bottom. Their top ends start just inside the oval's upper edge, which is at 0.2 h for
        // the head and 0.08 h for the body.
        cairo_move_to(cr, w / 2 + i * w * 0.16, h * (head ? 0.24 : 0.12));
        cairo_line_to(cr, w / 2 + i * w * 0.12, h * (head ? 0.38 : 0.32));
    }
    cairo_stroke(cr);
}

void key(cairo_t* cr, double w, double h, int n) {
    // Key 1 is gold and the others take a piece colour: n = 2 gives index 5, then 3 to 6 give 0 to
    // 3, so no two of the six keys share an index.
    const Rgb c = n == 1 ? rgb255(245, 195, 45) : pieceTint((n + 3) % 6);
    cairo_arc(cr, w / 2, h * 0.22, w * 0.36, 0, 2 * M_PI);
    // The inner circle runs against the outer one, so the winding rule leaves a hole and the bow
    // becomes a ring. The line cairo adds between the two circles encloses no area.
    cairo_arc_negative(cr, w / 2, h * 0.22, w * 0.15, 2 * M_PI, 0);
    glossyFill(cr, c, 0, 0, w, h * 0.5, 3);
    roundedRect(cr, w * 0.42, h * 0.38, w * 0.16, h * 0.58, 4);
    // The number of teeth also varies with n: keys 1 to 6 get 2, 3, 1, 2, 3, 1. Each tooth starts
    // at 0.5 w, inside the shaft, so it joins it without a gap; a third tooth ends at 0.93 h,
    // still above the shaft's end at 0.96 h.
    for (int t = 0; t < 1 + n % 3; ++t) cairo_rectangle(cr, w * 0.5, h * (0.72 + t * 0.08), w * 0.3, h * 0.05);
    glossyFill(cr, c, 0, h * 0.4, w, h * 0.6, 3);
    // The number is centred on the ring's hole, so it is drawn last and uses the same 0.22 h.
    boldText(cr, std::to_string(n), w / 2, h * 0.22, w * 0.26, {1, 1, 1}, darker(c, 0.5), 3);
}

void padlockBig(cairo_t* cr, double w, double h, bool open) {
    const Rgb gold = rgb255(245, 195, 45);
    cairo_set_line_width(cr, w * 0.11);
    setColor(cr, rgb255(175, 180, 195));
    // An open lock has its shackle raised by 0.12 h, which is 31.2 in a box 260 high.
    const double lift = open ? h * 0.12 : 0;
    cairo_arc(cr, w / 2, h * 0.4 - lift, w * 0.28, M_PI, 2 * M_PI);
    // On a closed lock this leg ends at 0.5 h, behind the body that starts at 0.45 h and is
    // painted later. On an open one it ends at 0.26 h, well above the body, so this side reads as
    // released.
    cairo_line_to(cr, w / 2 + w * 0.28, h * 0.5 - lift * (open ? 2 : 0));
    // Starting a new sub-path keeps the left leg from being joined to the foot of the right one.
    cairo_move_to(cr, w / 2 - w * 0.28, h * 0.5 - lift);
    cairo_line_to(cr, w / 2 - w * 0.28, h * 0.4 - lift);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.5, w * 0.1);
    glossyFill(cr, gold, 0, h * 0.45, w, h * 0.5, 5);
    // The keyhole is a circle with a slot below it, filled as one path. Both radii use w, so it
    // stays round although the box is taller than it is wide.
    ellipse(cr, w / 2, h * 0.66, w * 0.07, w * 0.07);
    cairo_rectangle(cr, w / 2 - w * 0.03, h * 0.66, w * 0.06, h * 0.14);
    setColor(cr, rgb255(90, 60, 20));
    cairo_fill(cr);
}

}  // namespace

void addSpineFrames(Catalogue& c) {
    // Sizes in the calls below are in the skeletons' units. The registered picture is kScale times
    // as large, with any fraction cut off, and its name gets the "spine/" prefix.
    auto add = [&c](const std::string& part, int w, int h, DrawFn draw) {
        c.add("spine/" + part, static_cast<int>(w * kScale), static_cast<int>(h * kScale), std::move(draw));
    };
    // The line sweep.
    add("hengxiao/beam", 100, 60, [](cairo_t* cr, double w, double h) {
        // The gradient runs only from top to bottom, so every column is the same and the beam can
        // be stretched sideways without a visible change. It fades out at the upper and lower
        // edge.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the source pattern, so ours can be released as
        // soon as painting is done.
        cairo_pattern_destroy(p);
        (void)w;
    });
    add("hengxiao/flash", 150, 150, whiteGlow);
    add("hengxiao/head", 110, 70, [](cairo_t* cr, double w, double h) {
        // A comet pointing right: the tail is 0.24 h high at the left edge and widens to 0.76 h.
        // The curve's control points lie at 1.02 w, but the curve itself only reaches 0.92 w, so
        // the front is not cut off.
        cairo_move_to(cr, 0, h / 2 - h * 0.12);
        cairo_line_to(cr, w * 0.62, h * 0.12);
        cairo_curve_to(cr, w * 1.02, h * 0.12, w * 1.02, h * 0.88, w * 0.62, h * 0.88);
        cairo_line_to(cr, 0, h / 2 + h * 0.12);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        // The tail starts fully transparent, so it has no hard end at the left edge.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        glow(cr, w * 0.68, h / 2, h * 0.45, {1, 1, 1}, 1.0);
    });
    add("hengxiao/spark", 60, 60, fourStar);
    // The map's decorations.
    add("map_animation/cloud", 220, 110, [](cairo_t* cr, double w, double h) {
        // Each puff is x, y and radius; the radius is a fraction of the width, so 0.24 at 220 wide
        // is 52.8 across and 47.5 down.
        const double puffs[][3] = {{0.28, 0.62, 0.24}, {0.5, 0.45, 0.3}, {0.72, 0.6, 0.24}, {0.5, 0.7, 0.22}};
        for (const auto& p : puffs) ellipse(cr, w * p[0], h * p[1], w * p[2], w * p[2] * 0.9);
        setColor(cr, {1, 1, 1}, 0.95);
        // All puffs are filled as one path. Filled one by one at 0.95 opacity, their overlaps
        // would show.
        cairo_fill(cr);
    });
    add("map_animation/balloon", 90, 150, [](cairo_t* cr, double w, double h) {
        setColor(cr, rgb255(120, 90, 60));
        cairo_set_line_width(cr, 3);
        // The string starts at 0.68 h, just inside the balloon's lower end at 0.69 h, and is drawn
        // first so that the balloon covers the joint.
        cairo_move_to(cr, w / 2, h * 0.68);
        cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.6, h * 0.9, w / 2, h);
        cairo_stroke(cr);
        ellipse(cr, w / 2, h * 0.36, w * 0.44, h * 0.33);
        glossyFill(cr, rgb255(230, 60, 80), 0, 0, w, h * 0.7, 3);
    });
    add("map_animation/windmill_tower", 80, 150, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.3, h * 0.05);
        cairo_line_to(cr, w * 0.7, h * 0.05);
        cairo_line_to(cr, w * 0.92, h);
        cairo_line_to(cr, w * 0.08, h);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(230, 215, 190), 0, 0, w, h, 3);
        roundedRect(cr, w * 0.38, h * 0.7, w * 0.24, h * 0.3, 6);
        setColor(cr, rgb255(130, 80, 50));
        cairo_fill(cr);
    });
    add("map_animation/windmill_blades", 170, 170, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, i * M_PI / 2);
            roundedRect(cr, -w * 0.06, -h * 0.48, w * 0.12, h * 0.42, 4);
            // The rotation is undone before filling. The blade's path keeps its turned position,
            // while the gloss box is given in the picture's own axes and is the same for all four
            // blades.
            cairo_restore(cr);
            glossyFill(cr, rgb255(200, 120, 80), 0, 0, w, h, 2.5);
        }
        // The hub's radius of 0.07 w covers the inner ends of the blades, which stop 0.06 h from
        // the centre. It sits in the exact middle, so it stays in place when the picture turns
        // about its centre.
        cairo_arc(cr, w / 2, h / 2, w * 0.07, 0, 2 * M_PI);
        glossyFill(cr, rgb255(120, 80, 60), 0, 0, w, h, 2);
    });
    add("map_animation/flower_stem", 30, 90, [](cairo_t* cr, double w, double h) {
        setColor(cr, rgb255(60, 150, 60));
        cairo_set_line_width(cr, w * 0.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The line stops short of the edges to leave room for the round caps: at 30 x 90 both the
        // margin and the cap radius are 4.5, so the stem just fits.
        cairo_move_to(cr, w / 2, h * 0.05);
        cairo_line_to(cr, w / 2, h * 0.95);
        cairo_stroke(cr);
    });
    add("map_animation/flower_head", 70, 70, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 6; ++i) {
            // Petals are 60 degrees apart and filled one at a time, so each overlaps the one
            // before it. The centre disc comes last and covers where they meet.
            const double a = i * M_PI / 3;
            ellipse(cr, w / 2 + w * 0.26 * std::cos(a), h / 2 + h * 0.26 * std::sin(a), w * 0.2, h * 0.2);
            glossyFill(cr, rgb255(250, 130, 180), 0, 0, w, h, 2);
        }
        cairo_arc(cr, w / 2, h / 2, w * 0.16, 0, 2 * M_PI);
        glossyFill(cr, rgb255(250, 210, 60), 0, 0, w, h, 2);
    });
    add("map_animation/splash", 100, 50, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 5; ++i) {
            // The sine over i = 0 to 4 is 0, 0.71, 1, 0.71, 0, so the drops form an arch: the
            // outer ones at 0.6 h and the middle one at 0.35 h.
            ellipse(cr, w * (0.15 + i * 0.175), h * (0.6 - 0.25 * std::sin(i * M_PI / 4)), w * 0.07, h * 0.16);
            setColor(cr, rgb255(150, 210, 255), 0.9);
            cairo_fill(cr);
        }
    });
    add("map_animation/fish", 80, 50, [](cairo_t* cr, double w, double h) {
        // The tail's tip lies inside the body, and both are filled as one path. Its corners run
        // clockwise like cairo_arc, so the overlap stays filled under the default winding rule;
        // the opposite order would cut a hole there.
        cairo_move_to(cr, w * 0.72, h / 2);
        cairo_line_to(cr, w * 0.98, h * 0.15);
        cairo_line_to(cr, w * 0.98, h * 0.85);
        cairo_close_path(cr);
        ellipse(cr, w * 0.42, h / 2, w * 0.36, h * 0.38);
        glossyFill(cr, rgb255(250, 140, 40), 0, 0, w, h, 2.5);
        // The eye near the left end makes the fish face left; the bird below faces right.
        cairo_arc(cr, w * 0.22, h * 0.42, h * 0.07, 0, 2 * M_PI);
        setColor(cr, rgb255(30, 30, 40));
        cairo_fill(cr);
    });
    add("map_animation/bird_body", 70, 50, [](cairo_t* cr, double w, double h) {
        ellipse(cr, w * 0.45, h * 0.55, w * 0.38, h * 0.36);
        glossyFill(cr, rgb255(80, 160, 235), 0, 0, w, h, 2.5);
        cairo_move_to(cr, w * 0.82, h * 0.5);
        cairo_line_to(cr, w, h * 0.58);
        cairo_line_to(cr, w * 0.82, h * 0.66);
        setColor(cr, rgb255(250, 180, 40));
        cairo_fill(cr);
        cairo_arc(cr, w * 0.66, h * 0.45, h * 0.07, 0, 2 * M_PI);
        setColor(cr, rgb255(30, 30, 40));
        cairo_fill(cr);
    });
    add("map_animation/bird_wing", 60, 40, [](cairo_t* cr, double w, double h) {
        ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.34);
        glossyFill(cr, rgb255(60, 130, 210), 0, 0, w, h, 2);
    });
    add("map_animation/butterfly_wing", 45, 50, [](cairo_t* cr, double w, double h) {
        // Both wing lobes overlap and share one fill, so no border is drawn over between them by a
        // second coat of gloss.
        ellipse(cr, w / 2, h * 0.35, w * 0.44, h * 0.3);
        ellipse(cr, w * 0.45, h * 0.74, w * 0.32, h * 0.22);
        glossyFill(cr, rgb255(180, 90, 230), 0, 0, w, h, 2);
    });
    add("map_animation/butterfly_body", 12, 40, [](cairo_t* cr, double w, double h) {
        ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.46);
        setColor(cr, rgb255(60, 40, 60));
        cairo_fill(cr);
    });
    add("map_animation/sparkle", 60, 60, fourStar);
    // The mascot and the bonus-time character share one design; the character holds a pot.
    for (const char* who : {"mascot", "GameScene"}) {
        const std::string s = who;
        // Helpers with extra parameters need a lambda to fix them, while mascotBody and mascotHead
        // already have the signature of a draw function and are passed directly.
        add(s + "/arm", 40, 80, [](cairo_t* cr, double w, double h) { arm(cr, w, h, kMascot); });
        add(s + "/body", 170, 160, mascotBody);
        add(s + "/head", 190, 170, mascotHead);
        add(s + "/eyes_open", 110, 50, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 0); });
        add(s + "/eyes_closed", 110, 50, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 1); });
        add(s + "/eyes_happy", 110, 50, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 2); });
        add(s + "/mouth_smile", 60, 30, [](cairo_t* cr, double w, double h) { mouth(cr, w, h, false); });
        add(s + "/mouth_open", 60, 40, [](cairo_t* cr, double w, double h) { mouth(cr, w, h, true); });
    }
    add("GameScene/pot", 100, 90, [](cairo_t* cr, double w, double h) {
        ellipse(cr, w / 2, h * 0.6, w * 0.45, h * 0.38);
        glossyFill(cr, rgb255(245, 190, 40), 0, 0, w, h, 4);
        ellipse(cr, w / 2, h * 0.25, w * 0.4, h * 0.12);
        glossyFill(cr, rgb255(200, 140, 20), 0, 0, w, h * 0.4, 3);
        // The yellow ovals come after the dark opening so that they lie in it, centred at 0.32,
        // 0.5 and 0.68 of the width.
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, w * (0.32 + i * 0.18), h * 0.2, w * 0.1, h * 0.08);
            glossyFill(cr, rgb255(255, 220, 90), 0, 0, w, h * 0.3, 2);
        }
    });
    add("GameScene/pot_glow", 140, 120, whiteGlow);
    // The challenge cats.
    add("cat/tail", 40, 110, [](cairo_t* cr, double w, double h) {
        setColor(cr, rgb255(215, 130, 60));
        cairo_set_line_width(cr, w * 0.42);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The ends leave room for the round caps: at 40 x 110 the cap radius is 8.4, and the lower
        // end at y 101.2 reaches 109.6. The tail has the colour of the cats' stripes.
        cairo_move_to(cr, w / 2, h * 0.92);
        cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.9, h * 0.35, w / 2, h * 0.1);
        cairo_stroke(cr);
    });
    // This colour repeats the fur colour in catBody; change both together or the legs will no
    // longer match.
    add("cat/leg", 30, 60, [](cairo_t* cr, double w, double h) { arm(cr, w, h, rgb255(245, 175, 90)); });
    add("cat/body", 170, 110, [](cairo_t* cr, double w, double h) { catBody(cr, w, h, false); });
    add("cat/head", 120, 110, [](cairo_t* cr, double w, double h) { catBody(cr, w, h, true); });
    add("cat/eyes_open", 70, 28, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 0); });
    add("cat/eyes_closed", 70, 28, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 1); });
    add("cat/eyes_happy", 70, 28, [](cairo_t* cr, double w, double h) { eyes(cr, w, h, 2); });
    // The title logo: our own name between two wrapped sweets.
    add("fengmian_logo/candy_left", 130, 130, [](cairo_t* cr, double w, double h) { drawBombCandy(cr, 2, w / 2, h / 2, w * 0.4); });
    add("fengmian_logo/candy_right", 130, 130, [](cairo_t* cr, double w, double h) { drawBombCandy(cr, 1, w / 2, h / 2, w * 0.4); });
    add("fengmian_logo/title", 560, 240, [](cairo_t* cr, double w, double h) {
        // Text size and outline follow the height only, so a narrower box would not shrink the
        // words. At 240 high the two lines are centred 100.8 apart.
        boldText(cr, "Sugar", w / 2, h * 0.3, h * 0.36, rgb255(255, 220, 80), rgb255(170, 40, 110), h * 0.06);
        boldText(cr, "Swap", w / 2, h * 0.72, h * 0.4, rgb255(255, 130, 170), rgb255(120, 30, 100), h * 0.06);
    });
    add("fengmian_logo/shine", 120, 260, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        // Both sides fade to nothing, so the band has no visible edge when it is moved over
        // something.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    add("fengmian_logo/star", 60, 60, fourStar);
    // The transition curtain.
    add("loading/curtain", 760, 1320, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.3, 0.72);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.42, 0.62);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Odd rows are shifted by half a column. Dividing by 7.5 and 13.5 places the
                // outermost shapes on the picture's edge, where they are cut: even rows start at x
                // 0, odd rows end at x = w, and the last row is centred on h.
                const double cx = (x + (y % 2) * 0.5) * w / 7.5, cy = (y + 0.5) * h / 13.5;
                shapePath(cr, (x + y) % 6, cx, cy, w * 0.035);
                setColor(cr, {1, 1, 1}, 0.14);
                cairo_fill(cr);
            }
        }
    });
    add("loading/edge", 760, 80, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        const int n = 12;
        // The scallops go from right to left because each arc from 0 to pi starts at its right
        // end, passes the bottom and stops at its left end, exactly where the next one begins. At
        // 760 x 80 the radius is about 31.7 and the lowest point about y 59.7.
        for (int i = n; i > 0; --i) cairo_arc(cr, (i - 0.5) * w / n, h * 0.35, w / n / 2, 0, M_PI);
        cairo_close_path(cr);
        // The same colour as the lower end of the curtain's gradient (0.9, 0.42, 0.62), so the
        // edge continues it without a seam.
        setColor(cr, rgb255(230, 107, 158));
        cairo_fill(cr);
    });
    add("loading/emblem", 220, 220, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.46, 0, 2 * M_PI);
        glossyFill(cr, rgb255(255, 245, 235), 0, 0, w, h, 5);
        drawCandy(cr, 5, w / 2, h / 2, w * 0.3);
    });
    // The key dialog.
    add("Level8OpenDlg/glow", 360, 360, whiteGlow);
    add("Level8OpenDlg/lock_closed", 220, 240, [](cairo_t* cr, double w, double h) { padlockBig(cr, w, h, false); });
    add("Level8OpenDlg/lock_open", 220, 260, [](cairo_t* cr, double w, double h) { padlockBig(cr, w, h, true); });
    for (int k = 1; k <= 6; ++k) {
        // k is captured by value because the draw function is kept in the catalogue and outlives
        // the loop; each key needs its own number.
        add("Level8OpenDlg/key_" + std::to_string(k), 110, 200, [k](cairo_t* cr, double w, double h) { key(cr, w, h, k); });
    }
    add("Level8OpenDlg/star", 90, 90, fourStar);
}

}  // namespace art
