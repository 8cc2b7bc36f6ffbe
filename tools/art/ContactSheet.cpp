/*
 * Looks pictures up in the catalogue by name or folder, runs their draw callbacks on Cairo image
 * surfaces and saves the results as PNG files for judging by eye. writeContactSheets is the entry
 * point: it renders the piece grid once per filter, then hands over to the UI and board sheets.
 * Each sheet owns one surface and one context, created and destroyed within the function, so
 * nothing is shared between sheets but the read-only catalogue. A name the catalogue lacks leaves
 * a gap instead of failing; only a failed directory or PNG write turns the result false.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Output.h"
#include "Paint.h"

namespace art {

namespace {

// The sRGB decoding curve: a straight segment near black, a power curve above it. The
// colour-blindness matrix is only valid on these linear values.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// Inverse of toLinear. It clamps first because the matrix can leave the range: pure blue gives a
// red of -0.227968, and full red plus green gives 1.227968.
double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

enum class Filter { None, Grey, Deutan };

// Rewrites every pixel: greyscale by luma, or the deuteranope simulation of Machado et al.
// (severity 1) applied in linear light. Cairo stores premultiplied BGRA.
void applyFilter(cairo_surface_t* s, Filter f) {
    if (f == Filter::None) return;
    // Pending Cairo drawing must reach memory before the bytes are touched directly; the matching
    // mark_dirty at the end tells Cairo that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows are stride bytes apart, which may be more than w * 4, so the offset must not be
            // computed from the width.
            unsigned char* p = data + y * stride + x * 4;
            const double a = p[3] / 255.0;
            // A fully transparent pixel has no colour to recover, and the divisions by a below
            // would divide by zero.
            if (a <= 0) continue;
            // Undoes the premultiplication so that the filter sees the real colour: a blue byte of
            // 64 under an alpha byte of 128 becomes 0.5. The result is multiplied by a again when
            // stored, and alpha itself stays as it was.
            double b = p[0] / 255.0 / a, g = p[1] / 255.0 / a, r = p[2] / 255.0 / a;
            if (f == Filter::Grey) {
                // The weights add up to 1, so white stays white. They apply to the encoded values
                // directly, without the linear step of the other branch.
                r = g = b = 0.299 * r + 0.587 * g + 0.114 * b;
            } else {
                const double lr = toLinear(r), lg = toLinear(g), lb = toLinear(b);
                const double dr = 0.367322 * lr + 0.860646 * lg - 0.227968 * lb;
                const double dg = 0.280085 * lr + 0.672501 * lg + 0.047413 * lb;
                const double db = -0.011820 * lr + 0.042940 * lg + 0.968881 * lb;
                r = toSrgb(dr);
                g = toSrgb(dg);
                b = toSrgb(db);
            }
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(b, 0.0, 1.0) * a * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(g, 0.0, 1.0) * a * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(r, 0.0, 1.0) * a * 255));
        }
    }
    cairo_surface_mark_dirty(s);
}

// Linear search for the exact full name, extension included; the first match wins. Callers must
// handle null, and here they do so by leaving the picture out.
const Picture* find(const Catalogue& c, const std::string& name) {
    for (const Picture& p : c.pictures()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace

// A board the way play shows it: plates, floors under pieces, covers over them, blockers, so
// the layers can be judged together.
bool writeBoardSheet(const Catalogue& catalogue, const std::string& path) {
    const int cols = 9, rows = 7, cell = kCell;
    // The extra 48 pixels are a 24 pixel margin on each side, which is why draw offsets every cell
    // by 24.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell + 48, rows * cell + 48);
    cairo_t* cr = cairo_create(s);
    auto draw = [&](const std::string& name, int r, int k, double scale = 1.0) {
        const Picture* p = find(catalogue, name);
        if (!p) return;
        cairo_save(cr);
        // Moves the origin to the cell's centre, scales there, then steps back half a cell, so
        // that a scaled picture stays centred. At scale 1 the picture's origin lands on the cell's
        // top left corner.
        cairo_translate(cr, 24 + k * cell + cell / 2.0, 24 + r * cell + cell / 2.0);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -cell / 2.0, -cell / 2.0);
        p->draw(cr, p->width, p->height);
        cairo_restore(cr);
    };
    const Picture* bg = find(catalogue, "images/bg_game.png");
    if (bg) {
        cairo_save(cr);
        // Stretches the background to the whole sheet, with separate factors for x and y, so its
        // proportions may change.
        cairo_scale(cr, double(cols * cell + 48) / bg->width, double(rows * cell + 48) / bg->height);
        bg->draw(cr, bg->width, bg->height);
        cairo_restore(cr);
    }
    // The 10 pixel stroke is centred 12 pixels in, so it covers 7 to 17 and stays clear of the
    // cells that start at 24.
    roundedRect(cr, 12, 12, cols * cell + 24, rows * cell + 24, 24);
    setColor(cr, rgb255(235, 240, 255), 0.9);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    const std::string c = "images/plist/img_candy/";
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) draw("images/plist/tex_map/map_cell_" + std::to_string((r + k) % 2 + 1) + ".png", r, k);
    }
    // Row 0: floors under plain pieces; row 1: covers over pieces; rows 2-3: blockers; rows 4-6 play.
    const char* floors[] = {"jelly_1", "jelly_2", "jelly_3", "ice_cookie_1", "ice_cookie_2", "ice_cookie_3", "mbox_3", "ground_1", "ground_3"};
    for (int k = 0; k < 9; ++k) {
        // Later calls paint over earlier ones: here the floor goes first and the piece on top,
        // while the covers row below reverses the two.
        draw(c + floors[k] + ".png", 0, k);
        draw(c + "block_" + std::to_string(k % 6) + ".png", 0, k);
    }
    const char* covers[] = {"ice_1", "ice_2", "ice_3", "prison_1", "prison_2", "prison_3", "chain_x", "chain_y", "ice_2"};
    for (int k = 0; k < 9; ++k) {
        draw(c + "block_" + std::to_string((k + 2) % 6) + ".png", 1, k);
        draw(c + covers[k] + ".png", 1, k);
    }
    const char* blockers[] = {"box_3", "box_2", "box_1", "box_4", "mbox_4", "pot-normal", "pot-3", "box_1-color_1", "lava",
                              "letter3", "bear_2", "nachimpan", "mirror", "keybag", "fireplace", "crown_open", "crystal_closed", "lamp_on"};
    // Eighteen names fill two rows of nine: index 13, the keybag, goes to row 3, column 4. The
    // list length and the loop bound must change together.
    for (int i = 0; i < 18; ++i) draw(c + blockers[i] + ".png", 2 + i / 9, i % 9);
    const char* specials[] = {"block_hori_0", "block_vert_1", "block_bomb_2", "plane4", "rainbow", "timeBomb_4", "padlock/ColorLock_6", "drop_1", "key"};
    for (int k = 0; k < 9; ++k) draw(c + specials[k] + ".png", 4, k);
    for (int r = 5; r < 7; ++r) {
        // Steps the colour so that neighbours differ: row 5 runs 5, 4, 3, 2, 1, 0, 5 and so on,
        // and row 6 starts at 0, one step off the row above.
        for (int k = 0; k < 9; ++k) draw(c + "block_" + std::to_string((r * 7 + k * 5) % 6) + ".png", r, k);
    }
    cairo_destroy(cr);
    bool ok = makeParentDirs(path) && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Every screen picture, each scaled to fit its cell, on the dimmed play background the dialogs
// open over, with its name under it: panels, buttons and icons judged side by side.
bool writeUiSheet(const Catalogue& catalogue, const std::string& path) {
    std::vector<const Picture*> list;
    for (const Picture& p : catalogue.pictures()) {
        if (p.name.rfind("images/plist/UI/", 0) == 0 || p.name.rfind("ui/", 0) == 0) list.push_back(&p);
    }
    const int cols = 8, cell = 240, label = 28;
    // Rounds up, so 17 pictures take 3 rows. An empty list gives 0, which the surface height below
    // raises to 1.
    const int rows = static_cast<int>((list.size() + cols - 1) / cols);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, std::max(1, rows) * (cell + label));
    cairo_t* cr = cairo_create(s);
    setColor(cr, rgb255(40, 60, 100));
    cairo_paint(cr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Picture& p = *list[i];
        const int k = static_cast<int>(i % cols), r = static_cast<int>(i / cols);
        // Shrinks the longer side to at most 224 pixels but never enlarges. A 448 x 224 picture
        // gets scale 0.5 and is then centred at offsets 8 and 64 in its cell.
        const double scale = std::min(1.0, (cell - 16.0) / std::max(p.width, p.height));
        cairo_save(cr);
        cairo_translate(cr, k * cell + (cell - p.width * scale) / 2, r * (cell + label) + (cell - p.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        // The clip keeps a picture that paints past its own bounds out of the neighbouring cells
        // and labels; cairo_restore lifts it again.
        cairo_rectangle(cr, 0, 0, p.width, p.height);
        cairo_clip(cr);
        p.draw(cr, p.width, p.height);
        cairo_restore(cr);
        const std::size_t slash = p.name.find_last_of('/');
        // Keeps the last folder in the label: "images/plist/UI/coin.png" shows as "UI/coin.png".
        // For a name such as "ui/x.png" no second slash is found, npos + 1 wraps to 0 and the
        // whole name is shown. The prefix test above guarantees at least one slash.
        const std::size_t folder = p.name.find_last_of('/', slash - 1);
        boldText(cr, p.name.substr(folder + 1), k * cell + cell / 2.0, r * (cell + label) + cell + label / 2.0 - 4, 15,
                 {1, 1, 1}, {0, 0, 0}, 0);
    }
    cairo_destroy(cr);
    bool ok = makeParentDirs(path) && cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool writeContactSheets(const Catalogue& catalogue, const std::string& dir) {
    // One printf pattern per column, filled with the row's number. The seventh column has no
    // pattern and is handled apart in the loop.
    const char* columns[] = {"block_%d", "block_hori_%d", "block_vert_%d", "block_bomb_%d", "plane%d", "timeBomb_%d"};
    const int cols = 7, rows = 6, cell = kCell;
    bool ok = true;
    const Filter filters[] = {Filter::None, Filter::Grey, Filter::Deutan};
    const char* files[] = {"pieces.png", "pieces_grey.png", "pieces_deutan.png"};
    // The grid is drawn afresh for each file because applyFilter overwrites the surface's pixels.
    // The filters and files arrays run in parallel by index.
    for (int f = 0; f < 3; ++f) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * cell);
        cairo_t* cr = cairo_create(s);
        // The board's checker under the pieces, as in play.
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < cols; ++k) {
                setColor(cr, (r + k) % 2 ? rgb255(52, 72, 128) : rgb255(64, 88, 150));
                cairo_rectangle(cr, k * cell, r * cell, cell, cell);
                cairo_fill(cr);
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < cols; ++k) {
                char name[96];
                if (k == 6) {
                    // Only the top cell of the last column holds a picture. In the other rows the
                    // name is just the folder, so the lookup is expected to find nothing and the
                    // checker shows.
                    std::snprintf(name, sizeof name, "images/plist/img_candy/%s", r == 0 ? "rainbow.png" : "");
                } else {
                    // Planes are numbered from 1, the others from 0.
                    std::snprintf(name, sizeof name, ("images/plist/img_candy/" + std::string(columns[k]) + ".png").c_str(),
                                  k == 4 ? r + 1 : r);
                }
                if (const Picture* p = find(catalogue, name)) {
                    cairo_save(cr);
                    cairo_translate(cr, k * cell, r * cell);
                    p->draw(cr, p->width, p->height);
                    cairo_restore(cr);
                }
            }
        }
        cairo_destroy(cr);
        applyFilter(s, filters[f]);
        const std::string path = dir + "/" + files[f];
        // A failed file is reported and remembered, but the loop goes on to the remaining sheets.
        if (!makeParentDirs(path) || cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "match3-art: cannot write %s\n", path.c_str());
            ok = false;
        }
        cairo_surface_destroy(s);
    }
    // The call stands before "&& ok" so that this sheet, like the board after it, is still written
    // when an earlier one failed.
    ok = writeUiSheet(catalogue, dir + "/ui.png") && ok;
    return writeBoardSheet(catalogue, dir + "/board.png") && ok;
}

}  // namespace art
