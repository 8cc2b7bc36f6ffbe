// Target icons (one per target code, drawn from the piece they count, on a soft badge so they
// read in the top bar) and the booster pictures (start items and in-game boosters).
#include <cmath>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Paint.h"
#include "Pieces.h"

namespace art {

namespace {

// Draws the source pictures into the box, scaled to fit w x h, each with an offset and scale
// in the box's units (0..1).
struct Layer {
    DrawFn draw;
    // The size that draw is called with. composite divides by both, so neither may be 0.
    double srcW, srcH;
    // x and y place the centre of the layer, and scale 1 is the largest size that fits the box
    // without distortion.
    double x = 0.5, y = 0.5, scale = 1.0;
};

// Returns a draw function that paints the layers in order, the first at the bottom. It holds its
// own copy of the list, so the caller's vector may go away.
DrawFn composite(std::vector<Layer> layers) {
    return [layers](cairo_t* cr, double w, double h) {
        for (const Layer& l : layers) {
            // The smaller ratio keeps the proportions: a 100 x 200 source in a 100 x 100 box gets
            // 0.5 and is drawn 50 x 100.
            const double fit = std::min(w / l.srcW, h / l.srcH) * l.scale;
            cairo_save(cr);
            // Moves the origin to the layer's top left corner, so that its centre lands on (x, y).
            // For that 50 x 100 layer at 0.5, 0.5 the corner is (25, 0).
            cairo_translate(cr, w * l.x - l.srcW * fit / 2, h * l.y - l.srcH * fit / 2);
            cairo_scale(cr, fit, fit);
            // The source draws at its own full size and the matrix shrinks it, so its fixed line
            // widths shrink with it.
            l.draw(cr, l.srcW, l.srcH);
            cairo_restore(cr);
        }
    };
}

// Looks up a piece frame that is already in the catalogue, so those frames must be added first. An
// unknown name gives a layer that paints nothing, with size 1 x 1 to keep the division in
// composite valid; the icon then lacks that layer without any error.
Layer from(const Catalogue& c, const std::string& frame, double x = 0.5, double y = 0.5, double scale = 1.0) {
    const Picture* p = c.find("images/plist/img_candy/" + frame);
    if (!p) return {[](cairo_t*, double, double) {}, 1, 1, x, y, scale};
    // The layer takes the draw function and the size, not the pointer, so it does not depend on
    // where the catalogue keeps its entries as more are added.
    return {p->draw, double(p->width), double(p->height), x, y, scale};
}

void badge(cairo_t* cr, double w, double h, Rgb c) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.47, 0, 2 * M_PI);
    // The light centre is up and left of the middle, which makes the disc look domed.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.4, h * 0.35, 0, w / 2, h / 2, w * 0.5);
    const Rgb a = lighter(c, 0.5), b = c;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    // The path must survive this fill, as the white rim is stroked along it below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, {1, 1, 1});
    // The rim has a fixed width, and half of it lies outside the disc's radius of 0.47. It
    // therefore needs a box of at least 100 a side to fit whole.
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void hammer(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // From here on the drawing uses a 120 x 120 space with its origin in the middle, turned about
    // 40 degrees anticlockwise.
    cairo_scale(cr, w / 120, h / 120);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -8, -20, 16, 80, 6);
    glossyFill(cr, rgb255(170, 110, 60), -8, -20, 16, 80, 3);
    // A pickaxe head, curved and pointed at both ends.
    cairo_move_to(cr, -58, -18);
    // The upper curve peaks at y -42 and the lower one at -30, so the head is 12 thick in the
    // middle and runs to a point at both ends.
    cairo_curve_to(cr, -20, -50, 20, -50, 58, -18);
    cairo_curve_to(cr, 20, -34, -20, -34, -58, -18);
    cairo_close_path(cr);
    glossyFill(cr, rgb255(175, 185, 200), -58, -50, 116, 34, 3.5);
    cairo_restore(cr);
}

void crossBomb(cairo_t* cr, double w, double h) {
    // m serves as the centre in both directions for the bars, so the box is expected to be square.
    const double m = w / 2;
    // v = 0 draws the horizontal bar and v = 1 the vertical one. The disc is painted afterwards
    // and covers the crossing.
    for (int v = 0; v <= 1; ++v) {
        roundedRect(cr, v ? m - 12 : 10, v ? 10 : m - 12, v ? 24 : w - 20, v ? h - 20 : 24, 12);
        glossyFill(cr, rgb255(255, 220, 90), 0, 0, w, h, 3);
    }
    cairo_arc(cr, m, h / 2, w * 0.24, 0, 2 * M_PI);
    glossyFill(cr, rgb255(230, 70, 50), m - w * 0.24, h / 2 - w * 0.24, w * 0.48, w * 0.48, 3);
}

}  // namespace

// Call this after the piece frames are in the catalogue: from() looks them up right here, not when
// the icons are drawn.
void addTargetAndBoosterFrames(Catalogue& c) {
    const std::string t = "images/plist/img_target/";
    // A valid frame that stays fully transparent.
    c.add(t + "transparent_candy_sprite.png", [](cairo_t*, double, double) {});
    for (int i = 0; i < 6; ++i) {
        c.add(t + "mission-block_" + std::to_string(i) + ".png", composite({from(c, "block_" + std::to_string(i) + ".png")}));
    }
    struct Icon {
        const char* name;
        std::vector<Layer> layers;
    };
    // Layers are listed from bottom to top; where a cover lies over a piece, the piece is reduced
    // to 0.8 so that the cover reaches past it.
    const Icon icons[] = {
        {"Mission_Line.png", {from(c, "block_hori_2.png", 0.38, 0.4, 0.75), from(c, "block_vert_1.png", 0.62, 0.6, 0.75)}},
        {"Mission_Bomb.png", {from(c, "block_bomb_4.png")}},
        {"rainbow_bomb.png", {from(c, "rainbow.png")}},
        {"mission-pot_normal.png", {from(c, "pot-normal.png")}},
        {"mission-escape1.png", {from(c, "drop_1.png")}},
        {"mission-escape2.png", {from(c, "drop_2.png")}},
        {"mission-box.png", {from(c, "box_3.png")}},
        {"mission-color_box.png", {from(c, "box_1-color_2.png")}},
        {"mission-fireflame.png", {from(c, "fire_flame.png")}},
        {"key.png", {from(c, "key.png")}},
        {"nachimpan.png", {from(c, "nachimpan.png")}},
        {"mission-crown.png", {from(c, "crown_open.png")}},
        {"letter0.png", {from(c, "letter1.png")}},
        {"Oven_ball.png", {from(c, "Oven_ball.png")}},
        {"mission-iron_box.png", {from(c, "box_4.png")}},
        {"mission-lava.png", {from(c, "lava.png")}},
        {"mission-bear.png", {from(c, "bear.png")}},
        {"mission-lamp.png", {from(c, "lamp_on.png")}},
        {"button.png",
         {from(c, "button_base.png"), from(c, "button_part1.png"), from(c, "button_part2.png"),
          from(c, "button_part3.png"), from(c, "button_part4.png")}},
        {"mission-goldbar.png", {from(c, "glod_bar.png")}},
        {"mission-escape-big.png", {from(c, "block_escape-big.png")}},
        {"book_one.png", {from(c, "book_2.png")}},
        {"mission-umbrella.png",
         {from(c, "umbrella.png"), from(c, "umbrella_piece_0.png"), from(c, "umbrella_piece_1.png"),
          from(c, "umbrella_piece_2.png"), from(c, "umbrella_piece_3.png"), from(c, "umbrella_piece_4.png")}},
        {"mission-ground.png", {from(c, "ground_2.png", 0.5, 0.5, 0.85)}},
        {"mission-tile.png", {from(c, "mbox_3.png", 0.5, 0.5, 0.85)}},
        {"mission-jelly.png", {from(c, "jelly_2.png", 0.5, 0.5, 0.85)}},
        {"mission-prison_1.png", {from(c, "block_0.png", 0.5, 0.5, 0.8), from(c, "prison_2.png")}},
        {"mission-ice.png", {from(c, "block_1.png", 0.5, 0.5, 0.8), from(c, "ice_3.png")}},
    };
    for (const Icon& icon : icons) c.add(t + icon.name, composite(icon.layers));

    // Boosters: each on a round badge, the in-game ones also in a larger dialog size.
    const std::string b = "images/plist/img_atlas2/";
    const int dialog = 220;
    // The bar and dialog names are stored as a pair because one can't be derived from the other:
    // Item_line.png goes with Item_4_1.png.
    struct Booster {
        const char* bar;
        const char* dialog;
        Rgb badge;
        DrawFn draw;
    };
    const Booster boosters[] = {
        {"Item_1.png", "Item_1_1.png", rgb255(90, 170, 240), hammer},
        {"Item_2.png", "Item_2_1.png", rgb255(240, 120, 80), crossBomb},
        {"Item_line.png", "Item_4_1.png", rgb255(120, 200, 90),
         composite({from(c, "block_bomb_1.png", 0.5, 0.5, 0.9)})},
        {"Item_3.png", "Item_3_1.png", rgb255(200, 120, 230), composite({from(c, "rainbow.png", 0.5, 0.5, 0.9)})},
    };
    for (const Booster& k : boosters) {
        // k is copied into the function, since the boosters array ends with this call while the
        // catalogue keeps the function.
        DrawFn onBadge = [k](cairo_t* cr, double w, double h) {
            badge(cr, w, h, k.badge);
            cairo_save(cr);
            // A margin of 0.12 on both sides plus the scale of 0.76 makes 1, so the picture is
            // centred on the badge. It still gets the full w and h, as the matrix does the
            // shrinking.
            cairo_translate(cr, w * 0.12, h * 0.12);
            cairo_scale(cr, 0.76, 0.76);
            k.draw(cr, w, h);
            cairo_restore(cr);
        };
        c.add(b + k.bar, onBadge);
        // The first dialog is this booster's file name, the other two are the size of 220 declared
        // above.
        c.add(b + k.dialog, dialog, dialog, onBadge);
    }
    // Start items are picture files of their own.
    const char* startPieces[] = {"plane3.png", "block_hori_1.png", "block_bomb_2.png"};
    // Matched by index with startPieces, so both lists must keep the same order and length.
    const Rgb startBadges[] = {rgb255(250, 190, 60), rgb255(90, 170, 240), rgb255(240, 120, 80)};
    for (int i = 0; i < 3; ++i) {
        const Layer piece = from(c, startPieces[i], 0.5, 0.5, 0.78);
        const Rgb col = startBadges[i];
        // File numbers start at 1, so plane3.png becomes StartItem_1.png.
        c.add("images/new/StartItem_" + std::to_string(i + 1) + ".png", dialog, dialog,
              [piece, col](cairo_t* cr, double w, double h) {
                  badge(cr, w, h, col);
                  composite({piece})(cr, w, h);
              });
    }
}

}  // namespace art
