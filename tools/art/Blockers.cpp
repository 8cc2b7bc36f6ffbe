// Blockers, covers, floors, collectables and big pieces, each with every variant the game shows:
// box layers, ice and rope layers, jar colours, letters, lamp and crystal states, padlock colours.
// Covers are translucent so the piece under them shows; blockers fill the cell and look solid.
#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Paint.h"
#include "Pieces.h"

namespace art {

namespace {

// Prefix of every frame name registered below. It is built during static initialisation, so
// addBlockerFrames must not be called from another file's static initialiser, where this string
// might not exist yet.
const std::string kCandy = "images/plist/img_candy/";
// Many painters mix M with literal coordinates. Those literals are centred on 75 (a crate runs
// from 10 to 140), so the two agree only while a cell is 150 pixels wide; a change of kCell means
// reworking the literals as well.
constexpr double M = kCell / 2.0;  // the middle of a cell frame

// Base tone of the plain crates; crate() derives its darker body, lighter planks and brace from
// it, so one change here recolours them all.
Rgb wood() { return rgb255(196, 132, 72); }

// A solid block filling most of the cell, with the glossy look and rounded corners.
void block(cairo_t* cr, double x, double y, double w, double h, Rgb c, double radius = 18) {
    // The shadow goes down first, so that the body painted next covers its upper part.
    softShadow(cr, x + w / 2, y + h - 2, w * 0.5, 10, 0.3);
    roundedRect(cr, x, y, w, h, radius);
    glossyFill(cr, c, x, y, w, h, 4);
}

// Draws a four-segment zigzag downwards from (x, y). Sideways steps alternate in direction and
// vary in length with the seed, so the same seed gives the same crack in every run. With x 40,
// scale 30 and seed 1 the steps are +18, -15.3, +10.5 and -10.8, ending near x 42.4; the height
// grows by 9.6 each time, 38.4 in total.
void crack(cairo_t* cr, double x, double y, double scale, int seed) {
    setColor(cr, rgb255(60, 35, 20), 0.8);
    cairo_set_line_width(cr, 3.2);
    // The round cap stays set on the context after the return, so strokes the caller makes later
    // inherit it unless they set their own.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, y);
    double px = x, py = y;
    for (int i = 0; i < 4; ++i) {
        px += scale * (0.35 + 0.25 * ((seed + i) % 3)) * ((i + seed) % 2 ? 1 : -0.6);
        py += scale * 0.32;
        cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
}

// A wooden crate: frame and planks; fewer layers left show cracks and then missing planks.
void crate(cairo_t* cr, Rgb c, int layers) {
    // Layers run from 1 to 3 for the plain crates: 3 has the brace and no cracks, 2 has cracks
    // only, 1 has cracks and a dark gap in place of the middle plank.
    block(cr, 10, 10, 130, 130, darker(c, 0.15), 14);
    for (int i = 0; i < 3; ++i) {
        const bool missing = layers == 1 && i == 1;
        // Planks start at y 24, 60 and 96 and are 30 high, which leaves 6 pixels of the darker
        // body showing between them.
        roundedRect(cr, 22, 24 + i * 36, 106, 30, 6);
        if (missing) {
            setColor(cr, rgb255(50, 30, 20), 0.85);
            cairo_fill(cr);
            continue;
        }
        glossyFill(cr, lighter(c, 0.12), 22, 24 + i * 36, 106, 30, 2.5);
        setColor(cr, darker(c, 0.45), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 30, 39 + i * 36);
        cairo_line_to(cr, 120, 37 + i * 36);
        cairo_stroke(cr);
    }
    // The diagonal brace of a full crate.
    if (layers >= 3) {
        // The brace is drawn around the origin and turned about 43 degrees, rising to the right.
        // Save and restore keep that rotation away from the nails below.
        cairo_save(cr);
        cairo_translate(cr, M, M);
        cairo_rotate(cr, -0.75);
        roundedRect(cr, -70, -9, 140, 18, 5);
        glossyFill(cr, lighter(c, 0.2), -70, -9, 140, 18, 2.5);
        cairo_restore(cr);
    }
    if (layers <= 2) {
        crack(cr, 40, 24, 30, 1);
        crack(cr, 104, 64, 26, 2);
    }
    for (int i = 0; i < 4; ++i) {  // nails
        // The lowest bit of i picks the right or left column and i < 2 the upper row. Nails come
        // last so that they lie over the brace and planks.
        const double nx = i % 2 ? 126 : 24, ny = i < 2 ? 22 : 128;
        cairo_arc(cr, nx, ny, 4, 0, 2 * M_PI);
        setColor(cr, rgb255(90, 90, 100));
        cairo_fill(cr);
    }
}

// An index of 0 to 5 gives one large sweet and a lid in that colour; a negative index gives the
// neutral jar with three small sweets and a pink lid. The glass is painted before the sweets and
// the highlight strip after them, which makes them look enclosed.
void jar(cairo_t* cr, int colorIndex) {
    softShadow(cr, M, 138, 50, 9);
    // Glass body and lid; the coloured jar holds a sweet of its colour.
    roundedRect(cr, 28, 38, 94, 100, 26);
    setColor(cr, rgb255(200, 235, 250), 0.45);
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(90, 140, 170));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (colorIndex >= 0) {
        drawCandy(cr, colorIndex, M, 92, 32);
    } else {
        // The neutral jar shows colours 1, 3 and 5 at x 52, 75 and 98, with the middle sweet 10
        // pixels lower.
        for (int i = 0; i < 3; ++i) drawCandy(cr, (i * 2 + 1) % 6, 52 + i * 23, 100 + (i % 2) * 10, 16);
    }
    roundedRect(cr, 34, 46, 16, 70, 8);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    roundedRect(cr, 22, 16, 106, 28, 10);
    glossyFill(cr, colorIndex >= 0 ? pieceTint(colorIndex) : rgb255(200, 90, 120), 22, 16, 106, 28, 3);
}

// The shackle is stroked before the body so that the body hides its ends. The index picks both the
// tint and the white shape on the front, so the two stay matched.
void padlock(cairo_t* cr, int colorIndex) {
    const Rgb c = pieceTint(colorIndex);
    cairo_set_line_width(cr, 13);
    setColor(cr, rgb255(170, 175, 190));
    // Angles grow clockwise on screen because y points down, so going from pi to 2 pi traces the
    // upper half. The legs run down to y 76, ten pixels below the body's top edge at 66.
    cairo_arc(cr, M, 62, 28, M_PI, 2 * M_PI);
    cairo_line_to(cr, M + 28, 76);
    cairo_move_to(cr, M - 28, 76);
    cairo_line_to(cr, M - 28, 62);
    cairo_stroke(cr);
    block(cr, 30, 66, 90, 70, c, 16);
    shapePath(cr, colorIndex, M, 100, 18);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// Zero or less gives a star tile without dots. From 1 upwards the number picks the letter, 1 for A
// and 9 for I, and the modulo wraps past Z back to A.
void letterTile(cairo_t* cr, int n) {
    block(cr, 16, 16, 118, 118, rgb255(250, 225, 160), 20);
    if (n <= 0) {
        starPath(cr, M, M, 34, 15, 5, 0);
        glossyFill(cr, rgb255(250, 200, 40), M - 34, M - 34, 68, 68, 3);
        return;
    }
    const std::string letter(1, static_cast<char>('A' + (n - 1) % 26));
    boldText(cr, letter, M, 70, 74, rgb255(200, 70, 40), rgb255(255, 255, 255), 6);
    // One dot per hit still needed.
    for (int i = 0; i < n && i < 9; ++i) {
        // The row is centred by subtracting half of the last index: three dots sit at -13, 0 and
        // +13 from the middle. Nine dots reach 56.5 pixels out, just inside the tile's half width
        // of 59, while a row of ten would spill over.
        cairo_arc(cr, M + (i - (std::min(n, 9) - 1) / 2.0) * 13, 120, 4.5, 0, 2 * M_PI);
        setColor(cr, rgb255(200, 70, 40));
        cairo_fill(cr);
    }
}

void bear(cairo_t* cr, double cx, double cy, double r) {
    const Rgb fur = rgb255(170, 110, 60);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * r * 0.62, cy - r * 0.6, r * 0.3, 0, 2 * M_PI);
        glossyFill(cr, fur, cx + s * r * 0.62 - r * 0.3, cy - r * 0.9, r * 0.6, r * 0.6, 3);
    }
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    glossyFill(cr, fur, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, 3.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.25);
    cairo_scale(cr, 1.0, 0.75);
    cairo_arc(cr, 0, 0, r * 0.36, 0, 2 * M_PI);
    // Cairo transforms points as they are added, so the muzzle stays an ellipse of 0.36 r by 0.27
    // r after the restore, while the fill and all later shapes use the normal scale.
    cairo_restore(cr);
    setColor(cr, rgb255(240, 210, 170));
    cairo_fill(cr);
    setColor(cr, rgb255(40, 25, 20));
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * r * 0.3, cy - r * 0.12, r * 0.09, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy + r * 0.16, r * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Translucent ice over the piece: a pale cyan plate whose facets and rim thicken with each layer.
void ice(cairo_t* cr, int layers) {
    const double inset = 8;
    roundedRect(cr, inset, inset, kCell - 2 * inset, kCell - 2 * inset, 20);
    // For 1, 2 and 3 layers the opacity is 0.46, 0.62 and 0.78 and the rim 5, 7.5 and 10 pixels
    // wide. More than four layers would push the opacity past 1.
    setColor(cr, rgb255(165, 225, 250), 0.3 + 0.16 * layers);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 2.5 + 2.5 * layers);
    cairo_stroke(cr);
    setColor(cr, {1, 1, 1}, 0.5 + 0.1 * layers);
    cairo_set_line_width(cr, 3);
    const double pts[][4] = {{20, 40, 55, 18}, {22, 80, 80, 20}, {95, 130, 130, 92}, {60, 130, 130, 58}};
    // One facet line more than there are layers, so 2 to 4 for the registered frames; the second
    // condition keeps the index inside the four-entry table.
    for (int i = 0; i < layers + 1 && i < 4; ++i) {
        cairo_move_to(cr, pts[i][0], pts[i][1]);
        cairo_line_to(cr, pts[i][2], pts[i][3]);
    }
    cairo_stroke(cr);
    glow(cr, 42, 38, 30, {1, 1, 1}, 0.5);
}

void ropes(cairo_t* cr, int layers) {
    // Two crossing tan ropes per layer, each layer rotated a little further.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int l = 0; l < layers; ++l) {
        // The first pair crosses at about 45 degrees either way; each further layer adds 0.28
        // radians, giving 0.78, 1.06 and 1.34, so lower ropes stay visible between the upper ones.
        const double a = 0.78 + l * 0.28;
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, M, M);
            cairo_rotate(cr, s * a);
            setColor(cr, rgb255(120, 80, 40));
            // The same line is stroked dark at 17 and then light at 12, which leaves an edge of
            // 2.5 pixels on each side.
            cairo_set_line_width(cr, 17);
            cairo_move_to(cr, -72, 0);
            cairo_line_to(cr, 72, 0);
            cairo_stroke(cr);
            setColor(cr, rgb255(215, 175, 110));
            cairo_set_line_width(cr, 12);
            cairo_move_to(cr, -72, 0);
            cairo_line_to(cr, 72, 0);
            cairo_stroke(cr);
            setColor(cr, rgb255(150, 105, 55));
            cairo_set_line_width(cr, 2.5);
            // Twelve slanted strokes, from -66 to 66 along the rope, suggest its twist. They are
            // collected in one path and stroked together.
            for (int k = -66; k < 70; k += 12) {
                cairo_move_to(cr, k, -6);
                cairo_line_to(cr, k + 7, 6);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // The knot is painted last to hide the crossing, and grows with the layers: radius 13, 15 and
    // 17.
    cairo_arc(cr, M, M, 11 + 2 * layers, 0, 2 * M_PI);
    glossyFill(cr, rgb255(200, 150, 80), M - 14, M - 14, 28, 28, 2.5);
}

void jelly(cairo_t* cr, int layers) {
    // The colour deepens from pale pink to purple as layers are added; three and above share the
    // darkest tone. The outline is derived from the same colour, so only this line needs changing
    // for a new palette.
    const Rgb c = layers >= 3 ? rgb255(190, 60, 140) : layers == 2 ? rgb255(230, 100, 165) : rgb255(255, 160, 200);
    roundedRect(cr, 4, 4, 142, 142, 26);
    setColor(cr, c, 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, darker(c, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    glow(cr, 44, 40, 40, {1, 1, 1}, 0.45);
}

void iceCookie(cairo_t* cr, int layers) {
    // A biscuit floor; each layer adds a ring of white icing.
    roundedRect(cr, 5, 5, 140, 140, 22);
    glossyFill(cr, rgb255(220, 170, 110), 5, 5, 140, 140, 3);
    for (int i = 0; i < 9; ++i) {
        // The remainder gives the column and the integer division the row, so the nine holes sit
        // at 28, 75 and 122 in both directions.
        cairo_arc(cr, 28 + (i % 3) * 47, 28 + (i / 3) * 47, 4, 0, 2 * M_PI);
        setColor(cr, rgb255(160, 105, 60));
        cairo_fill(cr);
    }
    for (int l = 0; l < layers; ++l) {
        // Each ring moves in by 12 and so shrinks by 24: widths 126, 102 and 78. With a line of 7
        // pixels that leaves 5 pixels of biscuit between neighbouring rings.
        roundedRect(cr, 12 + l * 12, 12 + l * 12, 126 - l * 24, 126 - l * 24, 18);
        setColor(cr, rgb255(250, 250, 255), 0.75);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
}

void ground(cairo_t* cr, int variant) {
    // Brown earth; each shape of ground has its own crack pattern.
    roundedRect(cr, 2, 2, 146, 146, 16);
    glossyFill(cr, rgb255(130, 85, 50), 2, 2, 146, 146, 3);
    for (int i = 0; i < 6; ++i) {
        // The multipliers scatter the pebbles without a random generator, so a variant looks the
        // same in every run. The remainders keep centres within x 20 to 129 and y 22 to 127. For
        // variant 2 and i = 3 that is 20 + 137 % 110 = 47 and 22 + 217 % 106 = 27, with radius 5.
        cairo_arc(cr, 20 + ((i * 37 + variant * 13) % 110), 22 + ((i * 53 + variant * 29) % 106), 5 + i % 3, 0,
                  2 * M_PI);
        setColor(cr, rgb255(95, 60, 35));
        cairo_fill(cr);
    }
    // The variant is also the number of cracks: they start 30 pixels apart, alternately at y 16
    // and 46, and mixing the variant into the seed changes their zigzag too.
    for (int k = 0; k < variant; ++k) crack(cr, 30 + k * 30, 16 + (k % 2) * 30, 32, k + variant);
}

}  // namespace

// Hands the catalogue a name and a painter for each frame. Painters registered without a size draw
// in cell coordinates; those with a size receive it as w and h. Loop variables are captured by
// value, so a painter keeps its own number even if it runs after the loop has moved on.
void addBlockerFrames(Catalogue& c) {
    c.add(kCandy + "pot-normal.png", [](cairo_t* cr, double, double) { jar(cr, -1); });
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        c.add(kCandy + "pot-" + n + ".png", [i](cairo_t* cr, double, double) { jar(cr, i); });
        c.add(kCandy + "box_1-color_" + n + ".png", [i](cairo_t* cr, double, double) {
            // Two layers are passed on purpose of the look only: the coloured crate gets the
            // cracks, but neither the brace nor the missing plank, either of which would disturb
            // the shape in the middle.
            crate(cr, lighter(pieceTint(i), 0.1), 2);
            shapePath(cr, i, M, M, 30);
            setColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, 8);
            // The path is kept after the white stroke so the fill can cover its inner half,
            // leaving a white border of 4 pixels around the shape.
            cairo_stroke_preserve(cr);
            glossyFill(cr, pieceTint(i), M - 30, M - 30, 60, 60, 3);
        });
        c.add(kCandy + "book_" + n + ".png", [i](cairo_t* cr, double, double) {
            const Rgb col = pieceTint(i);
            block(cr, 34, 18, 82, 114, col, 8);
            // The page edges take x 104 to 114 of the cover, which is why the shape below is
            // centred at 70, near the middle of the remaining cover, and not at M.
            roundedRect(cr, 104, 24, 10, 102, 3);
            setColor(cr, rgb255(250, 245, 225));
            cairo_fill(cr);
            shapePath(cr, i, 70, 72, 20);
            setColor(cr, lighter(col, 0.75));
            cairo_fill(cr);
        });
        // File numbers start at 1 while colours start at 0, so ColorLock_1 shows colour 0.
        c.add(kCandy + "padlock/ColorLock_" + std::to_string(i + 1) + ".png",
              [i](cairo_t* cr, double, double) { padlock(cr, i); });
    }
    c.add(kCandy + "mbox_4.png", [](cairo_t* cr, double, double) {
        polygonPath(cr, M, M + 4, 64, 8, 0.2);
        softShadow(cr, M, 138, 55, 9);
        polygonPath(cr, M, M + 2, 64, 8, 0.2);
        glossyFill(cr, rgb255(140, 140, 150), 12, 12, 126, 126, 4);
        crack(cr, 60, 30, 30, 3);
    });
    // One frame per remaining layer for each layered piece. The number in the name is the same one
    // the painter receives, so name and look cannot drift apart.
    for (int layers = 1; layers <= 3; ++layers) {
        c.add(kCandy + "box_" + std::to_string(layers) + ".png",
              [layers](cairo_t* cr, double, double) { crate(cr, wood(), layers); });
        c.add(kCandy + "ice_" + std::to_string(layers) + ".png", [layers](cairo_t* cr, double, double) { ice(cr, layers); });
        c.add(kCandy + "prison_" + std::to_string(layers) + ".png",
              [layers](cairo_t* cr, double, double) { ropes(cr, layers); });
        c.add(kCandy + "jelly_" + std::to_string(layers) + ".png", [layers](cairo_t* cr, double, double) { jelly(cr, layers); });
        c.add(kCandy + "ice_cookie_" + std::to_string(layers) + ".png",
              [layers](cairo_t* cr, double, double) { iceCookie(cr, layers); });
        c.add(kCandy + "bear_" + std::to_string(layers) + ".png", [layers](cairo_t* cr, double, double) {
            bear(cr, M, M + 6, 46);
            for (int l = 0; l < layers; ++l) {  // a bubble per layer still to break
                // Radii are 54, 62 and 70; with a 6 pixel line the outermost bubble ends at 73,
                // just inside the cell's half width of 75. A fourth bubble would be cut off at the
                // frame.
                cairo_arc(cr, M, M, 54 + l * 8, 0, 2 * M_PI);
                setColor(cr, rgb255(170, 225, 255), 0.5);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            glow(cr, 48, 44, 24, {1, 1, 1}, 0.6);
        });
    }
    c.add(kCandy + "bear.png", [](cairo_t* cr, double, double) { bear(cr, M, M + 6, 50); });
    // Despite its number this is not a thicker wooden crate: it has its own grey metal painter
    // with a sunken border and four bolts, so changes to crate() do not reach it.
    c.add(kCandy + "box_4.png", [](cairo_t* cr, double, double) {
        block(cr, 10, 10, 130, 130, rgb255(120, 130, 145), 12);
        roundedRect(cr, 26, 26, 98, 98, 8);
        setColor(cr, rgb255(90, 100, 115));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, i % 2 ? 118 : 32, i < 2 ? 32 : 118, 7, 0, 2 * M_PI);
            glossyFill(cr, rgb255(190, 195, 205), 0, 0, 150, 150, 2);
        }
    });
    c.add(kCandy + "mbox_3.png", [](cairo_t* cr, double, double) {
        roundedRect(cr, 4, 4, 142, 142, 14);
        glossyFill(cr, rgb255(215, 205, 190), 4, 4, 142, 142, 3);
        setColor(cr, rgb255(175, 165, 150));
        cairo_set_line_width(cr, 3);
        // Two lines through the middle divide the plate into four equal tiles.
        cairo_move_to(cr, 4, 75);
        cairo_line_to(cr, 146, 75);
        cairo_move_to(cr, 75, 4);
        cairo_line_to(cr, 75, 146);
        cairo_stroke(cr);
    });
    c.add(kCandy + "nachimpan.png", [](cairo_t* cr, double, double) {
        cairo_arc(cr, M, M, 58, 0, 2 * M_PI);
        softShadow(cr, M, 138, 50, 9);
        cairo_arc(cr, M, M, 58, 0, 2 * M_PI);
        glossyFill(cr, rgb255(220, 170, 60), 17, 17, 116, 116, 4);
        cairo_arc(cr, M, M, 44, 0, 2 * M_PI);
        setColor(cr, rgb255(250, 245, 230));
        cairo_fill(cr);
        // The two needle halves share the same 20 pixel base at the centre, red pointing up and
        // grey pointing down, so they meet without a gap.
        cairo_move_to(cr, M, M - 40);
        cairo_line_to(cr, M + 10, M);
        cairo_line_to(cr, M - 10, M);
        cairo_close_path(cr);
        setColor(cr, rgb255(210, 40, 40));
        cairo_fill(cr);
        cairo_move_to(cr, M, M + 40);
        cairo_line_to(cr, M + 10, M);
        cairo_line_to(cr, M - 10, M);
        cairo_close_path(cr);
        setColor(cr, rgb255(60, 70, 90));
        cairo_fill(cr);
    });
    for (int n = 0; n <= 9; ++n) {
        c.add(kCandy + "letter" + std::to_string(n) + ".png", [n](cairo_t* cr, double, double) { letterTile(cr, n); });
    }
    c.add(kCandy + "lava.png", [](cairo_t* cr, double, double) {
        roundedRect(cr, 8, 8, 134, 134, 30);
        glossyFill(cr, rgb255(225, 70, 20), 8, 8, 134, 134, 4);
        for (int i = 0; i < 5; ++i) {
            // The remainders scatter the five bubbles, with radii 9, 12, 15, 9 and 12. Even the
            // largest possible remainder plus the largest radius ends at x 134 and y 129, inside
            // the plate's edge at 142.
            cairo_arc(cr, 35 + (i * 41) % 85, 40 + (i * 29) % 75, 9 + i % 3 * 3, 0, 2 * M_PI);
            setColor(cr, rgb255(255, 200, 60), 0.9);
            cairo_fill(cr);
        }
    });
    c.add(kCandy + "mirror.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 138, 46, 9);
        cairo_save(cr);
        cairo_translate(cr, M, M);
        // The squeeze turns both circles into upright ovals. The frame measures 51.2 by 64 and the
        // glass 40 by 50, so the gold rim is about 11 pixels wide at the sides and 14 at the top.
        cairo_scale(cr, 0.8, 1.0);
        cairo_arc(cr, 0, 0, 64, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, rgb255(210, 160, 70), 20, 10, 110, 130, 4);
        cairo_save(cr);
        cairo_translate(cr, M, M);
        cairo_scale(cr, 0.8, 1.0);
        cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, rgb255(190, 220, 240), 30, 25, 90, 100, 2);
        setColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 58, 62);
        cairo_line_to(cr, 78, 42);
        cairo_move_to(cr, 60, 88);
        cairo_line_to(cr, 96, 52);
        cairo_stroke(cr);
    });
    c.add(kCandy + "key.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 136, 46, 8);
        const Rgb gold = rgb255(240, 190, 40);
        cairo_arc(cr, 52, 60, 30, 0, 2 * M_PI);
        // The inner circle runs the opposite way to the outer one. Under cairo's default winding
        // rule that leaves the hole open; two arcs in the same direction would fill it.
        cairo_arc_negative(cr, 52, 60, 13, 2 * M_PI, 0);
        glossyFill(cr, gold, 22, 30, 60, 60, 3);
        cairo_save(cr);
        cairo_translate(cr, 52, 60);
        cairo_rotate(cr, 0.7);
        // Shaft and teeth are laid out along the x axis from the ring's centre and turned about 40
        // degrees. The shaft starts at 26, between the hole's 13 and the ring's 30, so it joins
        // the ring without entering the hole, and the teeth start 2 pixels inside the shaft.
        cairo_rectangle(cr, 26, -8, 78, 16);
        cairo_rectangle(cr, 78, 6, 12, 20);
        cairo_rectangle(cr, 96, 6, 10, 14);
        cairo_restore(cr);
        glossyFill(cr, gold, 40, 40, 100, 100, 3);
    });
    c.add(kCandy + "glod_bar.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 128, 60, 9);
        cairo_move_to(cr, 18, 112);
        cairo_line_to(cr, 40, 48);
        cairo_line_to(cr, 110, 48);
        cairo_line_to(cr, 132, 112);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(245, 195, 45), 18, 48, 114, 64, 4);
        cairo_move_to(cr, 42, 56);
        cairo_line_to(cr, 108, 56);
        cairo_line_to(cr, 100, 72);
        cairo_line_to(cr, 50, 72);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1}, 0.5);
        cairo_fill(cr);
    });
    c.add(kCandy + "fire_flame.png", [](cairo_t* cr, double, double) {
        glow(cr, M, 90, 60, rgb255(255, 200, 80), 0.7);
        cairo_move_to(cr, M, 18);
        // The two curves mirror each other about x 75 (120 against 30) and return to the tip, so
        // the outline closes by itself. The yellow core below is built the same way.
        cairo_curve_to(cr, 120, 60, 120, 130, M, 132);
        cairo_curve_to(cr, 30, 130, 30, 60, M, 18);
        glossyFill(cr, rgb255(245, 110, 20), 30, 18, 90, 114, 3);
        cairo_move_to(cr, M, 60);
        cairo_curve_to(cr, 100, 90, 100, 125, M, 126);
        cairo_curve_to(cr, 50, 125, 50, 90, M, 60);
        setColor(cr, rgb255(255, 225, 90));
        cairo_fill(cr);
    });
    c.add(kCandy + "Oven_ball.png", [](cairo_t* cr, double, double) {
        glow(cr, M, M, 70, rgb255(150, 230, 255), 0.6);
        cairo_arc(cr, M, M, 44, 0, 2 * M_PI);
        glossyFill(cr, rgb255(90, 200, 240), 31, 31, 88, 88, 3);
    });
    // Parts of the animated pieces (their layouts show and swap these).
    c.add(kCandy + "drop_1.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 138, 44, 8);
        cairo_move_to(cr, 38, 40);
        cairo_line_to(cr, 112, 40);
        cairo_line_to(cr, 102, 132);
        cairo_line_to(cr, 48, 132);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(235, 235, 245), 38, 40, 74, 92, 4);
        cairo_move_to(cr, 44, 72);
        cairo_line_to(cr, 106, 72);
        cairo_line_to(cr, 102, 126);
        cairo_line_to(cr, 48, 126);
        cairo_close_path(cr);
        setColor(cr, rgb255(150, 80, 40));
        cairo_fill(cr);
        // The lid spans y 28 to 44 and is painted last, covering the cup's upper edge at 40.
        roundedRect(cr, 30, 28, 90, 16, 6);
        glossyFill(cr, rgb255(230, 60, 80), 30, 28, 90, 16, 3);
    });
    c.add(kCandy + "drop_2.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 138, 44, 8);
        // The upper half circle ends on the right; the line to the tip and the closing line back
        // to the left make the cone. The pink ball painted next covers most of the rounded top.
        cairo_arc(cr, M, 62, 40, M_PI, 2 * M_PI);
        cairo_line_to(cr, M, 134);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(220, 170, 100), 35, 22, 80, 112, 4);
        cairo_arc(cr, M, 56, 36, 0, 2 * M_PI);
        glossyFill(cr, rgb255(250, 170, 200), 39, 20, 72, 72, 3);
    });
    c.add(kCandy + "fireplace.png", [](cairo_t* cr, double, double) {
        block(cr, 12, 20, 126, 118, rgb255(170, 80, 60), 12);
        roundedRect(cr, 36, 58, 78, 70, 30);
        setColor(cr, rgb255(40, 20, 20));
        cairo_fill(cr);
        glow(cr, M, 112, 34, rgb255(255, 140, 40), 0.8);
    });
    c.add(kCandy + "keybag.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 138, 50, 9);
        cairo_move_to(cr, 40, 50);
        cairo_curve_to(cr, 10, 140, 140, 140, 110, 50);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(150, 95, 55), 20, 50, 110, 88, 4);
        // The band runs from y 30 to 54, over the straight edge at 50 where the sack's outline
        // closes.
        roundedRect(cr, 44, 30, 62, 24, 10);
        glossyFill(cr, rgb255(200, 60, 60), 44, 30, 62, 24, 3);
        boldText(cr, "?", M, 100, 44, rgb255(250, 210, 70), rgb255(90, 50, 20), 4);
    });
    // Each pass registers one state of the crown, crystal and lamp: 0 for closed or off, 1 for
    // open or on. Both states come from one painter, so their outlines stay in place when one
    // frame replaces the other.
    for (int open = 0; open <= 1; ++open) {
        c.add(kCandy + (open ? "crown_open.png" : "crown_closed.png"), [open](cairo_t* cr, double, double) {
            softShadow(cr, M, 134, 50, 8);
            // A gold crown; closed it sits in a glass dome that must open before it can be hit.
            cairo_move_to(cr, 26, 118);
            cairo_line_to(cr, 22, 52);
            cairo_line_to(cr, 50, 80);
            cairo_line_to(cr, M, 36);
            cairo_line_to(cr, 100, 80);
            cairo_line_to(cr, 128, 52);
            cairo_line_to(cr, 124, 118);
            cairo_close_path(cr);
            glossyFill(cr, rgb255(245, 195, 45), 22, 36, 106, 82, 4);
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, 45 + i * 30, 104, 7, 0, 2 * M_PI);
                setColor(cr, pieceTint(i * 2 + 1));
                cairo_fill(cr);
            }
            if (!open) {
                // The dome is painted after the crown and half transparent, so the gold shows
                // through. Its path is kept after the fill to be used again for the white rim.
                cairo_arc(cr, M, 90, 62, M_PI, 2 * M_PI);
                cairo_line_to(cr, M + 62, 132);
                cairo_line_to(cr, M - 62, 132);
                cairo_close_path(cr);
                setColor(cr, rgb255(190, 230, 255), 0.5);
                cairo_fill_preserve(cr);
                setColor(cr, {1, 1, 1}, 0.9);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        });
        c.add(kCandy + (open ? "crystal_open.png" : "crystal_closed.png"), [open](cairo_t* cr, double, double) {
            softShadow(cr, M, 136, 50, 8);
            polygonPath(cr, M, M, 60, 6, 0);
            glossyFill(cr, open ? rgb255(120, 220, 250) : rgb255(90, 110, 160), 15, 15, 120, 120, 4);
            // The crystal's glow goes over its body to light up the face, whereas the lamp's glow
            // below is painted before the bulb and forms a halo behind it.
            if (open) glow(cr, M, M, 40, {1, 1, 1}, 0.8);
            polygonPath(cr, M, M, 30, 6, 0);
            setColor(cr, {1, 1, 1}, open ? 0.8 : 0.35);
            cairo_fill(cr);
        });
        c.add(kCandy + (open ? "lamp_on.png" : "lamp_off.png"), [open](cairo_t* cr, double, double) {
            if (open) glow(cr, M, 62, 74, rgb255(255, 240, 140), 0.9);
            softShadow(cr, M, 138, 40, 8);
            cairo_arc(cr, M, 62, 40, 0, 2 * M_PI);
            glossyFill(cr, open ? rgb255(255, 225, 80) : rgb255(130, 130, 140), 35, 22, 80, 80, 4);
            roundedRect(cr, 55, 98, 40, 32, 6);
            glossyFill(cr, rgb255(150, 150, 165), 55, 98, 40, 32, 3);
        });
    }
    // The button: a round base, four quarter lights that are lit while hits remain, and the line
    // that links buttons of one group.
    c.add(kCandy + "button_base.png", [](cairo_t* cr, double, double) {
        softShadow(cr, M, 138, 54, 9);
        cairo_arc(cr, M, M, 60, 0, 2 * M_PI);
        glossyFill(cr, rgb255(110, 120, 140), 15, 15, 120, 120, 4);
        cairo_arc(cr, M, M, 22, 0, 2 * M_PI);
        glossyFill(cr, rgb255(220, 60, 60), M - 22, M - 22, 44, 44, 3);
    });
    for (int part = 1; part <= 4; ++part) {
        c.add(kCandy + "button_part" + std::to_string(part) + ".png", [part](cairo_t* cr, double, double) {
            // Part 1 is the upper right quarter and the numbers go on clockwise. Trimming 0.12
            // radians at the start and 0.24 from the length leaves a gap of 0.24 between
            // neighbours: part 1 runs from about -1.45 to -0.12.
            const double a0 = -M_PI / 2 + (part - 1) * M_PI / 2 + 0.12, a1 = a0 + M_PI / 2 - 0.24;
            cairo_arc(cr, M, M, 54, a0, a1);
            // Going back along the inner radius closes the ring segment; cairo adds the straight
            // edge between the arcs. Radii 30 to 54 fit between the red centre of 22 and the
            // base's 60.
            cairo_arc_negative(cr, M, M, 30, a1, a0);
            cairo_close_path(cr);
            glossyFill(cr, rgb255(120, 235, 120), 21, 21, 108, 108, 2);
        });
    }
    c.add(kCandy + "button_line.png", kCell, 40, [](cairo_t* cr, double w, double h) {
        // The bar fills the whole width of its frame and is centred in the height, 18 of the 40
        // pixels.
        roundedRect(cr, 0, h / 2 - 9, w, 18, 9);
        glossyFill(cr, rgb255(250, 210, 70), 0, h / 2 - 9, w, 18, 2.5);
    });
    // Chain covers: a horizontal and a vertical run of grey links, and the short link between
    // two chained squares.
    for (int vertical = 0; vertical <= 1; ++vertical) {
        c.add(kCandy + (vertical ? "chain_y.png" : "chain_x.png"), [vertical](cairo_t* cr, double, double) {
            cairo_save(cr);
            if (vertical) {
                // The vertical cover is the horizontal one turned a quarter about the cell's
                // middle: move the centre to the origin, rotate, move back. Edits to the links
                // below therefore change both directions.
                cairo_translate(cr, M, M);
                cairo_rotate(cr, M_PI / 2);
                cairo_translate(cr, -M, -M);
            }
            // Two runs of links just off the middle, so the piece shows between them.
            for (int run = -1; run <= 1; run += 2) {
                for (int i = 0; i < 4; ++i) {
                    cairo_save(cr);
                    // Links are centred at 16, 55, 94 and 133 and reach 26 to each side, so the
                    // run goes past both edges of the cell and is cut off there, with no loose end
                    // showing.
                    cairo_translate(cr, 16 + i * 39, M + run * 26);
                    // Every second link is flattened to 0.42 of its height, as if seen edge on.
                    // The restore must come before the strokes, otherwise the line width would be
                    // flattened as well.
                    cairo_scale(cr, 1.0, i % 2 ? 0.42 : 1.0);
                    roundedRect(cr, -26, -19, 52, 38, 19);
                    cairo_restore(cr);
                    setColor(cr, rgb255(60, 64, 76));
                    cairo_set_line_width(cr, 15);
                    cairo_stroke_preserve(cr);
                    setColor(cr, rgb255(200, 205, 215));
                    cairo_set_line_width(cr, 8);
                    cairo_stroke(cr);
                }
            }
            cairo_restore(cr);
        });
        c.add(kCandy + (vertical ? "chain_link_v.png" : "chain_link_h.png"), vertical ? 40 : 70, vertical ? 70 : 40,
              [vertical](cairo_t* cr, double w, double h) {
                  // The radius is half of the short side less the 6 pixel inset, here 14, which
                  // makes the ends fully round. The widest stroke reaches 4.5 pixels out from the
                  // path, so 1.5 pixels of the inset stay free.
                  roundedRect(cr, 6, 6, w - 12, h - 12, (vertical ? w : h) / 2 - 6);
                  setColor(cr, rgb255(70, 75, 85));
                  cairo_set_line_width(cr, 9);
                  cairo_stroke_preserve(cr);
                  setColor(cr, rgb255(190, 195, 205));
                  cairo_set_line_width(cr, 5);
                  cairo_stroke(cr);
              });
    }
    for (int shape = 1; shape <= 4; ++shape) {
        c.add(kCandy + "ground_" + std::to_string(shape) + ".png", [shape](cairo_t* cr, double, double) { ground(cr, shape); });
    }
    // Big pieces cover 2 x 2 squares: one frame of twice the cell size each.
    const int big = 2 * kCell;
    c.add(kCandy + "vault.png", big, big, [](cairo_t* cr, double w, double h) {
        block(cr, 10, 10, w - 20, h - 20, rgb255(110, 120, 140), 24);
        cairo_arc(cr, w / 2, h / 2, 90, 0, 2 * M_PI);
        glossyFill(cr, rgb255(150, 160, 180), w / 2 - 90, h / 2 - 90, 180, 180, 4);
        cairo_arc(cr, w / 2, h / 2, 30, 0, 2 * M_PI);
        glossyFill(cr, rgb255(240, 190, 40), w / 2 - 30, h / 2 - 30, 60, 60, 3);
        setColor(cr, rgb255(80, 85, 100));
        cairo_set_line_width(cr, 10);
        for (int i = 0; i < 4; ++i) {
            // Spokes lie on the diagonals and run from 34 to 80, between the hub's radius of 30
            // and the door's 90. All four are gathered in one path and stroked after the loop.
            const double a = i * M_PI / 2 + M_PI / 4;
            cairo_move_to(cr, w / 2 + 34 * std::cos(a), h / 2 + 34 * std::sin(a));
            cairo_line_to(cr, w / 2 + 80 * std::cos(a), h / 2 + 80 * std::sin(a));
        }
        cairo_stroke(cr);
    });
    c.add(kCandy + "vault_open.png", big, big, [](cairo_t* cr, double w, double h) {
        // Same box, colour and corner radius as the closed vault, so the body does not shift
        // between the two frames; keep both calls in step.
        block(cr, 10, 10, w - 20, h - 20, rgb255(110, 120, 140), 24);
        roundedRect(cr, 40, 40, w - 80, h - 80, 14);
        setColor(cr, rgb255(45, 40, 50));
        cairo_fill(cr);
    });
    c.add(kCandy + "block_escape-big.png", big, big, [](cairo_t* cr, double w, double h) {
        softShadow(cr, w / 2, h - 20, 110, 16);
        cairo_move_to(cr, 50, 50);
        cairo_line_to(cr, w - 50, 50);
        // The right side curves in to the neck at y 230 and the foot widens again to y 270. The
        // left side repeats the same points mirrored about w / 2, so a change on one side needs
        // its counterpart.
        cairo_curve_to(cr, w - 50, 200, w / 2 + 40, 220, w / 2 + 20, 230);
        cairo_line_to(cr, w / 2 + 60, 270);
        cairo_line_to(cr, w / 2 - 60, 270);
        cairo_line_to(cr, w / 2 - 20, 230);
        cairo_curve_to(cr, w / 2 - 40, 220, 50, 200, 50, 50);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(245, 195, 45), 50, 50, w - 100, 220, 6);
        starPath(cr, w / 2, 130, 44, 20, 5, 0);
        setColor(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    });
    c.add(kCandy + "bookshelf.png", big, big, [](cairo_t* cr, double w, double h) {
        block(cr, 10, 10, w - 20, h - 20, rgb255(150, 95, 55), 16);
        for (int row = 0; row < 2; ++row) {
            // The second niche starts 125 lower and each is 110 high, leaving a 15 pixel board
            // between them.
            roundedRect(cr, 30, 30 + row * 125, w - 60, 110, 6);
            setColor(cr, rgb255(80, 50, 30));
            cairo_fill(cr);
        }
    });
    c.add(kCandy + "umbrella.png", big, big, [](cairo_t* cr, double w, double h) {
        softShadow(cr, w / 2, h - 20, 110, 14);
        cairo_arc(cr, w / 2, 160, 125, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        glossyFill(cr, rgb255(90, 90, 110), 25, 35, 250, 125, 5);
        setColor(cr, rgb255(60, 60, 75));
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w / 2, 160);
        cairo_line_to(cr, w / 2, 250);
        // The handle ends at the leftmost point of this arc, so the hook continues the line.
        // Running backwards from pi to 0 passes through the bottom, which bends the hook downwards
        // and to the right.
        cairo_arc_negative(cr, w / 2 + 22, 250, 22, M_PI, 0);
        cairo_stroke(cr);
    });
    // The five panels of the umbrella, one per colour it waits for (colours 1-5).
    for (int p = 0; p < 5; ++p) {
        c.add(kCandy + "umbrella_piece_" + std::to_string(p) + ".png", big, big, [p](cairo_t* cr, double w, double) {
            // The upper half circle is split into five slices of 36 degrees, from the left for 0
            // to the right for 4. Centre and frame size match umbrella.png, so a panel laid over
            // it fits; the radius of 120 against 125 leaves a dark rim.
            const double a0 = M_PI + p * M_PI / 5, a1 = a0 + M_PI / 5;
            cairo_move_to(cr, w / 2, 160);
            cairo_arc(cr, w / 2, 160, 120, a0, a1);
            cairo_close_path(cr);
            glossyFill(cr, pieceTint(p), 30, 40, 240, 120, 3);
        });
    }
}

}  // namespace art
