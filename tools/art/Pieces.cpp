/*
 * Draws the game pieces as vector art and registers them in the catalogue as named frames.
 * addPieceFrames stores one callback per frame; the drawing happens later, when a callback is run
 * with a cairo context. The piece functions paint from back to front, and nearly all their
 * measurements are fractions of the radius r, so a piece scales as a whole. shapePath is the
 * common source of the colour silhouettes: it gives the body of a plain candy, the clip for a
 * striped one and the small emblem on bombs and planes. Because glossyFill uses up the path, a
 * shape needed again is traced again.
 */
#include "Pieces.h"

#include <cmath>
#include <string>

#include "Catalogue.h"

namespace art {

namespace {

void leafPath(cairo_t* cr, double cx, double cy, double r) {
    // A pointed oval leaning to the right, tips at the upper right and lower left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The leaf is laid out upright and turned by 45 degrees, which carries its top tip to the
    // upper right.
    cairo_rotate(cr, M_PI / 4);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -r * 1.05);
    cairo_curve_to(cr, r * 0.95, -r * 0.55, r * 0.95, r * 0.55, 0, r * 1.05);
    cairo_curve_to(cr, -r * 0.95, r * 0.55, -r * 0.95, -r * 0.55, 0, -r * 1.05);
    cairo_close_path(cr);
    // Cairo transforms points as they are added, so restoring the matrix here leaves the finished
    // path turned.
    cairo_restore(cr);
}

void dropPath(cairo_t* cr, double cx, double cy, double r) {
    // Round bottom, point up.
    const double by = cy + r * 0.28, br = r * 0.72;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r * 1.02);
    cairo_curve_to(cr, cx + r * 0.25, cy - r * 0.55, cx + br, cy - r * 0.2, cx + br, by);
    // With y downwards, 0 to pi runs from the right side through the bottom to the left. The
    // centre lies 0.28 r below cy and the radius is 0.72 r, so the drop's lowest point is exactly
    // cy + r.
    cairo_arc(cr, cx, by, br, 0, M_PI);
    cairo_curve_to(cr, cx - br, cy - r * 0.2, cx - r * 0.25, cy - r * 0.55, cx, cy - r * 1.02);
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch at cy - 0.5 r and comes down the
    // right lobe with mirrored control points.
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.62, cx - r * 1.05, cy + r * 0.2, cx - r * 1.0, cy - r * 0.32);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.9, cx - r * 0.2, cy - r * 1.0, cx, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.0, cx + r * 0.95, cy - r * 0.9, cx + r * 1.0, cy - r * 0.32);
    cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.2, cx + r * 0.35, cy + r * 0.62, cx, cy + r * 0.95);
    cairo_close_path(cr);
}

// Adds the inner marks that go over a finished body. They have to agree with the geometry in
// shapePath, so a change to a silhouette there may need one here. Colours 1 and 2 fall to the
// default and get no marks.
void shapeDetail(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    const Rgb tint = pieceTint(colorIndex);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (colorIndex) {
        case 0: {  // the leaf's vein
            setColor(cr, darker(tint, 0.35), 0.8);
            cairo_set_line_width(cr, r * 0.07);
            const double d = r * 0.62;
            cairo_move_to(cr, cx - d, cy + d);
            cairo_curve_to(cr, cx - d * 0.2, cy + d * 0.1, cx + d * 0.1, cy - d * 0.2, cx + d, cy - d);
            cairo_stroke(cr);
            cairo_set_line_width(cr, r * 0.045);
            // Three pairs of side veins branch from the diagonal at -0.35 d, 0 and 0.35 d; x and y
            // move by opposite amounts to stay on it.
            for (int i = -1; i <= 1; ++i) {
                const double t = i * 0.35 * d;
                cairo_move_to(cr, cx + t, cy - t);
                cairo_line_to(cr, cx + t + d * 0.28, cy - t + d * 0.05);
                cairo_move_to(cr, cx + t, cy - t);
                cairo_line_to(cr, cx + t - d * 0.05, cy - t - d * 0.28);
            }
            cairo_stroke(cr);
            break;
        }
        case 4: {  // facets of the gem
            setColor(cr, lighter(tint, 0.5), 0.55);
            // Uses the same pi/6 turn as the gem's outline, so the corners line up and the lines
            // below run from each inner corner to just short of the outer one at 0.97 r.
            polygonPath(cr, cx, cy, r * 0.5, 6, M_PI / 6);
            cairo_fill(cr);
            setColor(cr, darker(tint, 0.4), 0.5);
            cairo_set_line_width(cr, r * 0.04);
            for (int i = 0; i < 6; ++i) {
                const double a = M_PI / 6 + i * M_PI / 3;
                cairo_move_to(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
                cairo_line_to(cr, cx + r * 0.95 * std::cos(a), cy + r * 0.95 * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        }
        case 5: {  // the swirl of the round sweet
            setColor(cr, lighter(tint, 0.7), 0.85);
            cairo_set_line_width(cr, r * 0.13);
            // With an empty path the first cairo_line_to acts as a move, so the loop needs no
            // special first step.
            cairo_new_path(cr);
            for (int i = 0; i <= 80; ++i) {
                const double t = i / 80.0;
                // 3.2 pi is 1.6 turns, while the distance from the centre grows from 0.08 r to
                // 0.70 r, inside the 0.9 r circle of the body.
                const double a = t * 3.2 * M_PI;
                const double rr = r * (0.08 + 0.62 * t);
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_stroke(cr);
            break;
        }
        case 3: {  // a small bright centre of the star
            glow(cr, cx, cy + r * 0.05, r * 0.4, lighter(tint, 0.8), 0.6);
            break;
        }
        default: break;
    }
    cairo_restore(cr);
}

// A small white-rimmed copy of the colour's silhouette, so pieces whose outline is shared by
// every colour (bombs, planes) still name their colour without it.
void emblem(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    shapePath(cr, colorIndex, cx, cy, r);
    setColor(cr, {1, 1, 1});
    // Half of this stroke, 0.225 r, falls outside the silhouette and forms the white rim; the
    // glossy fill then covers the inner half.
    cairo_set_line_width(cr, r * 0.45);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    glossyFill(cr, lighter(pieceTint(colorIndex), 0.1), cx - r, cy - r, 2 * r, 2 * r, r * 0.12);
}

}  // namespace

// Appends the silhouette for a colour without painting it. An index outside 0..4 gives the circle,
// which is how colour 5 gets its shape.
void shapePath(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    switch (colorIndex) {
        case 0: leafPath(cr, cx, cy, r); break;
        case 1: dropPath(cr, cx, cy, r); break;
        case 2: heartPath(cr, cx, cy, r); break;
        // A five-pointed star reaches further up than down, so it is lowered by 0.08 r. Its tips
        // then lie about 0.97 r above and 0.93 r below cy.
        case 3: starPath(cr, cx, cy + r * 0.08, r * 1.05, r * 0.5, 5, 0); break;
        case 4: polygonPath(cr, cx, cy, r * 0.97, 6, M_PI / 6); break;
        default:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
    }
}

void drawCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    softShadow(cr, cx + r * 0.05, cy + r * 0.9, r * 0.8, r * 0.22);
    shapePath(cr, colorIndex, cx, cy, r);
    if (colorIndex == 3) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    // The box is the full 2r square rather than the silhouette's own bounds, so the light falls in
    // the same place on each colour.
    glossyFill(cr, pieceTint(colorIndex), cx - r, cy - r, 2 * r, 2 * r, r * 0.07);
    shapeDetail(cr, colorIndex, cx, cy, r);
}

// Lays a glow behind a plain candy, then adds three stripes and two arrow tips. The glow reaches
// 1.25 r and the tips 1.18 r, so the piece needs more room than its radius suggests.
void drawLineCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r, bool horizontal) {
    glow(cr, cx, cy, r * 1.25, lighter(pieceTint(colorIndex), 0.6), 0.55);
    drawCandy(cr, colorIndex, cx, cy, r);
    cairo_save(cr);
    shapePath(cr, colorIndex, cx, cy, r);
    // The stripes are 2.4 r long and overshoot on purpose; this clip trims them to the silhouette.
    // It must be undone before the arrow tips, which lie partly outside the shape.
    cairo_clip(cr);
    for (int i = -1; i <= 1; ++i) {
        // Stripe centres sit at -0.5 r, 0 and 0.5 r, across the direction the stripes run in.
        const double off = i * r * 0.5;
        const double thick = r * 0.2;
        if (horizontal) {
            roundedRect(cr, cx - r * 1.2, cy + off - thick / 2, r * 2.4, thick, thick / 2);
        } else {
            roundedRect(cr, cx + off - thick / 2, cy - r * 1.2, thick, r * 2.4, thick / 2);
        }
        setColor(cr, {1, 1, 1}, 0.92);
        cairo_fill_preserve(cr);
        setColor(cr, darker(pieceTint(colorIndex), 0.4), 0.5);
        cairo_set_line_width(cr, r * 0.03);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Arrow tips at both ends tell the direction at a glance.
    setColor(cr, {1, 1, 1});
    // s is -1 and then 1, mirroring one arrow tip to the opposite end.
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        if (horizontal) {
            cairo_move_to(cr, cx + s * r * 1.18, cy);
            cairo_line_to(cr, cx + s * r * 0.92, cy - r * 0.2);
            cairo_line_to(cr, cx + s * r * 0.92, cy + r * 0.2);
        } else {
            cairo_move_to(cr, cx, cy + s * r * 1.18);
            cairo_line_to(cr, cx - r * 0.2, cy + s * r * 0.92);
            cairo_line_to(cr, cx + r * 0.2, cy + s * r * 0.92);
        }
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        setColor(cr, darker(pieceTint(colorIndex), 0.4));
        cairo_set_line_width(cr, r * 0.04);
        cairo_stroke(cr);
        // The dark edge has just replaced the source, so white is set again for the second tip.
        setColor(cr, {1, 1, 1});
    }
}

// Painted in layers: the wrapper ends come first so that the ball hides their inner points, then
// the bands, the emblem and the fuse with its spark.
void drawBombCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    const Rgb tint = pieceTint(colorIndex);
    softShadow(cr, cx, cy + r * 0.9, r * 0.85, r * 0.2);
    // Wrapper ends, left and right.
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * r * 0.55, cy);
        cairo_line_to(cr, cx + s * r * 1.08, cy - r * 0.42);
        cairo_curve_to(cr, cx + s * r * 0.95, cy - r * 0.1, cx + s * r * 0.95, cy + r * 0.1, cx + s * r * 1.08,
                       cy + r * 0.42);
        cairo_close_path(cr);
        // This box places the gradient and highlight; the wrapper's shape comes from the path
        // above.
        glossyFill(cr, lighter(tint, 0.15), cx + s * r * 0.5 - r * 0.3, cy - r * 0.45, r * 0.6, r * 0.9, r * 0.06);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.66, 0, 2 * M_PI);
    // The ball is centred 0.05 r below cy with radius 0.66 r, so its box starts at cy - 0.61 r.
    glossyFill(cr, tint, cx - r * 0.66, cy - r * 0.61, r * 1.32, r * 1.32, r * 0.07);
    // White twist bands on the sweet.
    cairo_save(cr);
    // glossyFill left no path, so the circle is traced again as the clip. The slanted bands run
    // past the ball's edge and are cut off there.
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.66, 0, 2 * M_PI);
    cairo_clip(cr);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, r * 0.12);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * r * 0.42 - r * 0.3, cy + r * 0.8);
        cairo_line_to(cr, cx + i * r * 0.42 + r * 0.3, cy - r * 0.7);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    emblem(cr, colorIndex, cx, cy + r * 0.05, r * 0.3);
    // Fuse and its white spark.
    setColor(cr, rgb255(90, 60, 40));
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + r * 0.12, cy - r * 0.56);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.8, cx + r * 0.4, cy - r * 0.8, cx + r * 0.48, cy - r * 0.88);
    cairo_stroke(cr);
    glow(cr, cx + r * 0.5, cy - r * 0.9, r * 0.32, {1, 1, 0.85}, 0.95);
    // glow leaves its gradient as the source, so white has to be set before the star is filled.
    setColor(cr, {1, 1, 1});
    starPath(cr, cx + r * 0.5, cy - r * 0.9, r * 0.22, r * 0.08, 4, 0.3);
    cairo_fill(cr);
}

// Draws the plane along the x axis and lets the matrix turn it by 45 degrees, so that the nose
// ends up at the upper right.
void drawPlaneCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    const Rgb tint = pieceTint(colorIndex);
    softShadow(cr, cx, cy + r * 0.9, r * 0.8, r * 0.2);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    // Two wings and the keel of a folded paper plane, nose to the right.
    auto wing = [&](double side, Rgb c) {
        cairo_new_path(cr);
        cairo_move_to(cr, r * 1.05, 0);
        cairo_line_to(cr, -r * 0.85, side * r * 0.85);
        cairo_line_to(cr, -r * 0.5, side * r * 0.08);
        cairo_close_path(cr);
        // The outline width is 0, so no dark edge is drawn. The fill uses up the path, which is
        // why the triangle is traced again for the white border.
        glossyFill(cr, c, -r, -r, 2 * r, 2 * r, 0);
        cairo_move_to(cr, r * 1.05, 0);
        cairo_line_to(cr, -r * 0.85, side * r * 0.85);
        cairo_line_to(cr, -r * 0.5, side * r * 0.08);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, r * 0.09);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // The lower wing is darker and goes first, then the upper wing, then the keel over both.
    wing(1, darker(tint, 0.15));
    wing(-1, tint);
    cairo_new_path(cr);
    cairo_move_to(cr, r * 1.0, 0);
    cairo_line_to(cr, -r * 0.6, r * 0.08);
    cairo_line_to(cr, -r * 0.6, r * 0.3);
    cairo_close_path(cr);
    setColor(cr, darker(tint, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore so that the emblem stands upright. Equal steps left and down keep it
    // on the plane's axis, towards the tail.
    emblem(cr, colorIndex, cx - r * 0.42, cy + r * 0.42, r * 0.26);
}

void drawRainbowBall(cairo_t* cr, double cx, double cy, double r) {
    softShadow(cr, cx, cy + r * 0.9, r * 0.85, r * 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    glossyFill(cr, rgb255(70, 50, 95), cx - r, cy - r, 2 * r, 2 * r, r * 0.06);
    // Sprinkles: an even ring pattern, every colour the same number of times.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.11);
    int k = 0;
    // 1 + 6 + 11 makes 18 sprinkles, so k % 6 uses each of the six tints three times. Changing a
    // ring size needs a total that still divides by 6.
    const int rings[3] = {1, 6, 11};
    const double radii[3] = {0.0, 0.38, 0.7};
    for (int ring = 0; ring < 3; ++ring) {
        for (int i = 0; i < rings[ring]; ++i, ++k) {
            // Spaces the sprinkles evenly round the ring; the extra 0.4 radians per ring keeps the
            // rings from lining up.
            const double a = i * 2 * M_PI / rings[ring] + ring * 0.4;
            const double px = cx + r * radii[ring] * std::cos(a), py = cy + r * radii[ring] * std::sin(a);
            // Tilts each sprinkle by an angle worked out from its position and number, which looks
            // scattered yet comes out the same on each run.
            const double d = a * 1.7 + k;
            setColor(cr, lighter(pieceTint(k % 6), 0.15));
            cairo_move_to(cr, px - r * 0.09 * std::cos(d), py - r * 0.09 * std::sin(d));
            cairo_line_to(cr, px + r * 0.09 * std::cos(d), py + r * 0.09 * std::sin(d));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    glow(cr, cx - r * 0.35, cy - r * 0.4, r * 0.4, {1, 1, 1}, 0.45);
}

void drawTimebombCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r) {
    drawCandy(cr, colorIndex, cx, cy, r);
    // The face's radius. The tick marks below run from 0.78 to 0.92 of it, which keeps them inside
    // the rim line.
    const double fr = r * 0.56;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.02, fr, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.96);
    cairo_fill_preserve(cr);
    setColor(cr, darker(pieceTint(colorIndex), 0.5));
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // Hour ticks; the number of moves left is drawn over the face by the piece's label.
    cairo_set_line_width(cr, r * 0.04);
    // Steps of 3 out of 12 give four ticks, a quarter turn apart.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + fr * 0.78 * std::cos(a), cy + r * 0.02 + fr * 0.78 * std::sin(a));
        cairo_line_to(cr, cx + fr * 0.92 * std::cos(a), cy + r * 0.02 + fr * 0.92 * std::sin(a));
    }
    cairo_stroke(cr);
}

// Registers six frames for each of the six colours and one rainbow ball, 37 in total. The
// callbacks capture by value because they run after this function's locals are gone. They ignore
// the size passed to them and centre on half of kCell, so they suit a square frame of that size.
void addPieceFrames(Catalogue& c) {
    const double mid = kCell / 2.0, r = 58;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        c.add("images/plist/img_candy/block_" + n + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawCandy(cr, i, mid, mid, r); });
        // Drawn at 0.92 of the radius because the glow reaches 1.25 r: about 66.7 from the centre
        // instead of 72.5.
        c.add("images/plist/img_candy/block_hori_" + n + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawLineCandy(cr, i, mid, mid, r * 0.92, true); });
        c.add("images/plist/img_candy/block_vert_" + n + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawLineCandy(cr, i, mid, mid, r * 0.92, false); });
        c.add("images/plist/img_candy/block_bomb_" + n + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawBombCandy(cr, i, mid, mid, r); });
        c.add("images/plist/img_candy/timeBomb_" + n + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawTimebombCandy(cr, i, mid, mid, r); });
        // Planes are numbered by the colour itself, 1-6.
        c.add("images/plist/img_candy/plane" + std::to_string(i + 1) + ".png",
              [i, mid, r](cairo_t* cr, double, double) { drawPlaneCandy(cr, i, mid, mid, r * 0.95); });
    }
    c.add("images/plist/img_candy/rainbow.png", [mid, r](cairo_t* cr, double, double) { drawRainbowBall(cr, mid, mid, r); });
}

}  // namespace art
