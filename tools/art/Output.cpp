/*
 * Groups the catalogue's pictures into atlases, draws them onto PNG pages and writes a JSON index
 * beside each page. writePictures drives the run: it draws the standalone files while grouping,
 * then hands each group to writeAtlas, which packs, draws and indexes one page. Both routes draw
 * through drawInto, which chooses between a designer's override and the generated art, so a page
 * and a standalone file show the same picture. A failed write makes the result false, but the
 * remaining files are still attempted.
 */
#include "Output.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace art {

namespace {

// Pages are at most this wide; a taller page is fine for the renderer (the index format and
// the GL limit both allow 16384) and keeps one picture per atlas.
constexpr int kPageWidth = 2048;
constexpr int kPadding = 2;  // pixels between frames, so filtering never bleeds a neighbour in

// The frame's top-left corner in page pixels. The picture is borrowed from the catalogue, which
// must stay unchanged until the pages are written.
struct Placed {
    const Picture* picture;
    int x = 0, y = 0;
};

// Moves the origin to the frame's corner and clips to its size, so p.draw can work from (0, 0)
// without spilling into a neighbour.
void drawInto(cairo_t* cr, const Picture& p, int x, int y, const std::string& overridesDir) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    cairo_clip(cr);
    bool drawn = false;
    if (!overridesDir.empty()) {
        const std::string path = overridesDir + "/" + p.name;
        struct stat st {};
        // A missing override is the normal case and stays silent; the message below is for a file
        // that exists but does not decode.
        if (::stat(path.c_str(), &st) == 0) {
            cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(img) > 0 &&
                cairo_image_surface_get_height(img) > 0) {
                // The designer's picture fills the frame at the frame's size, whatever its own.
                cairo_scale(cr, double(p.width) / cairo_image_surface_get_width(img),
                            double(p.height) / cairo_image_surface_get_height(img));
                // Cairo ties a source to the matrix in force at this call, so the scale has to
                // come first. A 256-pixel-wide override in a 128-pixel frame is drawn at 0.5.
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                drawn = true;
            } else {
                std::fprintf(stderr, "match3-art: override %s cannot be decoded (%s); the generated picture is used\n",
                             path.c_str(), cairo_status_to_string(cairo_surface_status(img)));
            }
            cairo_surface_destroy(img);
        }
    }
    if (!drawn) p.draw(cr, p.width, p.height);
    cairo_restore(cr);
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    if (!makeParentDirs(path)) return false;
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "match3-art: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool writeAtlas(const std::string& atlasName, std::vector<const Picture*> pictures, const OutputOptions& options) {
    // Tallest first, then by name: a stable shelf packing.
    std::sort(pictures.begin(), pictures.end(), [](const Picture* a, const Picture* b) {
        // std::sort may leave equal elements in any order, so the name decides between pictures of
        // the same height.
        if (a->height != b->height) return a->height > b->height;
        return a->name < b->name;
    });
    std::vector<Placed> placed;
    int x = kPadding, y = kPadding, shelf = 0, width = 0;
    for (const Picture* p : pictures) {
        // Frames 200 wide advance by 202, so ten fit in a row; the eleventh would start at 2022
        // and end at 2224 with its padding, and wraps. The x > kPadding test keeps an overwide
        // picture from leaving an empty shelf behind; the page widens for it instead.
        if (x + p->width + kPadding > kPageWidth && x > kPadding) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        placed.push_back({p, x, y});
        x += p->width + kPadding;
        width = std::max(width, x);
        shelf = std::max(shelf, p->height);
    }
    // Shelves 200 and 100 high put the second at y 204 and give a page height of 306.
    const int height = y + shelf + kPadding;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(page);
    for (const Placed& pl : placed) drawInto(cr, *pl.picture, pl.x, pl.y, options.overridesDir);
    cairo_destroy(cr);

    // "images/plist/img_candy.plist" -> atlas/images/plist/img_candy.json + img_candy.png
    const std::string stem = atlasName.substr(0, atlasName.size() - 6);
    // Without a slash, rfind gives npos and npos + 1 is 0, so the whole stem is kept.
    const std::string base = stem.substr(stem.rfind('/') + 1);
    bool ok = writePng(page, options.outDir + "/atlas/" + stem + ".png");
    cairo_surface_destroy(page);

    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.picture->name < b.picture->name; });
    std::string json = "{\n  \"image\": " + jsonString(base + ".png") + ",\n  \"size\": [" + std::to_string(width) +
                       ", " + std::to_string(height) + "],\n  \"frames\": {\n";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& pl = placed[i];
        // rect is in page pixels, while size is the same width and height divided by kScale.
        json += "    " + jsonString(pl.picture->name) + ": {\"rect\": [" + std::to_string(pl.x) + ", " +
                std::to_string(pl.y) + ", " + std::to_string(pl.picture->width) + ", " +
                std::to_string(pl.picture->height) + "], \"size\": [" + jsonNumber(pl.picture->width / kScale) + ", " +
                jsonNumber(pl.picture->height / kScale) + "]}" + (i + 1 < placed.size() ? "," : "") + "\n";
    }
    json += "  }\n}\n";
    // The call stands left of && so that the index is written even when the page failed.
    ok = writeTextFile(options.outDir + "/atlas/" + stem + ".json", json) && ok;
    return ok;
}

}  // namespace

// The caller owns the returned surface and must destroy it. The empty folder name means overrides
// are not looked up.
cairo_surface_t* renderPicture(const Picture& picture) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(s);
    drawInto(cr, picture, 0, 0, "");
    cairo_destroy(cr);
    return s;
}

namespace {

// A designer's file whose name matches no picture is most likely a typo; say so rather than
// leave them wondering why the game does not show it.
void reportUnknownOverrides(const Catalogue& catalogue, const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return;
    std::vector<std::string> unknown;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        // Relative with forward slashes, the form in which drawInto appends a picture's name to
        // the folder.
        const std::string name = fs::relative(it->path(), dir, ec).generic_string();
        if (!catalogue.has(name)) unknown.push_back(it->path().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the messages in the same order
    // between runs.
    std::sort(unknown.begin(), unknown.end());
    for (const std::string& path : unknown) {
        std::fprintf(stderr, "match3-art: override %s names no picture of the game; ignored\n", path.c_str());
    }
}

}  // namespace

bool writePictures(const Catalogue& catalogue, const OutputOptions& options) {
    std::map<std::string, std::vector<const Picture*>> atlases;
    bool ok = true;
    reportUnknownOverrides(catalogue, options.overridesDir);
    for (const Picture& p : catalogue.pictures()) {
        atlases[atlasOfFrame(p.name)].push_back(&p);
        if (!isPictureFile(p.name)) continue;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        cairo_t* cr = cairo_create(s);
        drawInto(cr, p, 0, 0, options.overridesDir);
        cairo_destroy(cr);
        ok = writePng(s, options.outDir + "/" + p.name) && ok;
        cairo_surface_destroy(s);
    }
    // The list of atlases lets a game preload every sheet without knowing their names.
    std::string list = "{\n  \"atlases\": [\n";
    std::size_t i = 0;
    for (const auto& [name, pictures] : atlases) {
        ok = writeAtlas(name, pictures, options) && ok;
        list += "    " + jsonString(name) + (++i < atlases.size() ? "," : "") + "\n";
    }
    list += "  ]\n}\n";
    ok = writeTextFile(options.outDir + "/atlas/atlases.json", list) && ok;
    return ok;
}

// Makes a folder at each slash, parents first: "a/b/c.png" gives "a", then "a/b". The search
// starts at 1 so that a leading slash does not yield an empty name.
bool makeParentDirs(const std::string& filePath) {
    for (std::size_t pos = filePath.find('/', 1); pos != std::string::npos; pos = filePath.find('/', pos + 1)) {
        const std::string dir = filePath.substr(0, pos);
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "match3-art: cannot create %s\n", dir.c_str());
            return false;
        }
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (!makeParentDirs(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a late write error such as a full disk is
    // noticed too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "match3-art: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string jsonString(const std::string& text) {
    std::string s = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') {
            s += '\\';
            s += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", ch);
            s += buf;
        } else {
            s += ch;
        }
    }
    return s + "\"";
}

std::string jsonNumber(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "0";
    char buf[32];
    // 12 gives "1e+01" at one digit, which reads back as 10, so the loop goes on to "12".
    // Seventeen digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace art
