/*
 * Builds a small asset folder on disk for tests: level files with a catalogue, copied layouts, a
 * painted atlas page with its JSON index, and six one-sprite layouts. writeTestAssets runs these
 * steps in that order, starting with writeStarterCatalogue, which can also be called alone. The
 * tile number ties the pieces together: it picks shape and colour, gives the x offset on the page
 * and, through frameName, the name shared by index and layouts. A step that reports failure ends
 * the run with false and leaves the files written before it in place.
 */
#include "desktop/TestArt.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/desktop/Image.h"

namespace desktop_test {

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// The six candy colours, in the order of the plain-candy layouts normal_0..normal_5.
constexpr Rgb kCandyColors[6] = {{230, 60, 60}, {60, 170, 70}, {60, 110, 230}, {240, 200, 40}, {160, 70, 200},
                                 {240, 130, 40}};
// Picked by tile - 6, so tiles 6 and 7 are the plates.
constexpr Rgb kPlateColors[2] = {{120, 130, 170}, {95, 105, 145}};

bool insideShape(int shape, float x, float y) {
    // x, y in -1..1 around the frame's centre.
    switch (shape) {
    case 0: return x * x + y * y < 0.8f;                           // disc
    case 1: return std::fabs(x) < 0.75f && std::fabs(y) < 0.75f;  // square
    case 2: return std::fabs(x) + std::fabs(y) < 0.95f;            // diamond
    // The sides meet at y = 0.8, where the allowed half-width reaches 0; at the base, y = -0.7, it
    // is 1.5 * 0.55 = 0.825.
    case 3: return y > -0.7f && std::fabs(x) < (0.8f - y) * 0.55f;  // triangle, point up
    case 4: {
        const float r = x * x + y * y;
        // The limits are squared radii, so the band runs from about 0.55 to 0.92.
        return r < 0.85f && r > 0.3f;  // ring
    }
    // Tile 5: a plus sign, two crossing bars cut off at 0.85.
    default: return (std::fabs(x) < 0.3f || std::fabs(y) < 0.3f) && std::fabs(x) < 0.85f && std::fabs(y) < 0.85f;
    }
}

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one check covers both the
    // open and the insertion.
    if (!out) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

// Valid for tiles 0 to 7 only. Plates count from 1 in their names: tile 6 gives map_cell_1.png,
// tile 7 map_cell_2.png.
std::string frameName(int tile) {
    if (tile < 6) return "test/candy_" + std::to_string(tile) + ".png";
    return "images/plist/tex_map/map_cell_" + std::to_string(tile - 5) + ".png";
}

// The frame's pieces: one gold tile shown at the size of each piece (edges along their side,
// corners small), and a clear filler between neighbouring cells.
struct FramePiece {
    const char* name;
    float width, height;  // design units, in the frame's 86 x 100 box
};
constexpr FramePiece kFramePieces[] = {
    {"borders_8", 86, 10}, {"borders_2", 86, 10}, {"borders_4", 10, 100}, {"borders_6", 10, 100},
    {"borders_7", 14, 14}, {"borders_9", 14, 14}, {"borders_3", 14, 14},  {"borders_1", 14, 14},
    {"interior_borders_7", 10, 10}, {"interior_borders_9", 10, 10}, {"interior_borders_3", 10, 10},
    {"interior_borders_1", 10, 10}, {"cross_border_1", 14, 14}, {"cross_border_2", 14, 14},
};
constexpr int kGoldTile = 8;
constexpr int kClearTile = 9;

}  // namespace

std::string makeTempDir(const std::string& tag) {
    // An unset and an empty TMPDIR both fall back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/match3-" + tag + "-XXXXXX";
    // mkdtemp replaces the six X characters inside pattern itself, so the string returned below is
    // the real folder name. An empty result means no folder was made.
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

bool writeStarterCatalogue(const std::string& rootText, std::string& error) {
    const fs::path root(rootText);
    const fs::path source = fs::path(MATCH3_FIXTURES) / "levels" / "starter";
    std::error_code ec;
    // The result is not checked here: without the folder, the first copy below fails and reports
    // the error.
    fs::create_directories(root / "level", ec);
    std::string catalogue = "{\"levels\": [";
    for (int n = 1; n <= kStarterLevelCount; ++n) {
        const std::string name = std::to_string(n) + ".txt";
        // Overwriting lets the same folder be filled again.
        fs::copy_file(source / name, root / "level" / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = (source / name).string() + ": " + ec.message();
            return false;
        }
        // The separator goes before each entry but the first, giving {"id": 1}, {"id": 2} with no
        // trailing comma.
        catalogue += std::string(n > 1 ? ", " : "") + "{\"id\": " + std::to_string(n) + "}";
    }
    return writeText(root / "level" / "levels.txt", catalogue + "]}\n", error);
}

bool writeTestAssets(const std::string& rootText, std::string& error) {
    const fs::path root(rootText);
    const fs::path source(MATCH3_ASSETS);
    std::error_code ec;
    if (!writeStarterCatalogue(rootText, error)) return false;

    // The level scene and its dialogs are built from the game's own layout files.
    fs::copy(source / "layout", root / "layout", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "layout: " + ec.message();
        return false;
    }

    // Six candies, two plates, gold and clear, side by side in one row: a page of 320 x 32 pixels.
    constexpr int tiles = 10;
    sugar::Image page;
    page.resize(kTestFrameSide * tiles, kTestFrameSide);
    for (int t = 0; t < tiles; ++t) {
        for (int y = 0; y < kTestFrameSide; ++y) {
            for (int x = 0; x < kTestFrameSide; ++x) {
                std::uint8_t* p = page.at(t * kTestFrameSide + x, y);
                // Samples the pixel's centre: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
                // the shapes come out symmetric.
                const float fx = (static_cast<float>(x) + 0.5f) / kTestFrameSide * 2.0f - 1.0f;
                // Image rows run downwards while insideShape takes y upwards; without the flip the
                // triangle would point down.
                const float fy = 1.0f - (static_cast<float>(y) + 0.5f) / kTestFrameSide * 2.0f;
                if (t == kClearTile) continue;
                if (t == kGoldTile) {
                    p[0] = 230;
                    p[1] = 190;
                    p[2] = 70;
                } else if (t < 6) {
                    // Pixels outside the shape skip the alpha write too and stay as resize left
                    // them.
                    if (!insideShape(t, fx, fy)) continue;
                    const Rgb c = kCandyColors[t];
                    p[0] = static_cast<std::uint8_t>(c.r);
                    p[1] = static_cast<std::uint8_t>(c.g);
                    p[2] = static_cast<std::uint8_t>(c.b);
                } else {
                    // A plate with a lighter rim, so neighbouring cells read apart.
                    const bool rim = x < 2 || y < 2 || x >= kTestFrameSide - 2 || y >= kTestFrameSide - 2;
                    const Rgb c = kPlateColors[t - 6];
                    // The brightest plate component is 170, so the rim reaches at most 200 and
                    // fits in a byte.
                    p[0] = static_cast<std::uint8_t>(c.r + (rim ? 30 : 0));
                    p[1] = static_cast<std::uint8_t>(c.g + (rim ? 30 : 0));
                    p[2] = static_cast<std::uint8_t>(c.b + (rim ? 30 : 0));
                }
                p[3] = 255;
            }
        }
    }
    const fs::path atlasDir = root / "atlas" / "images" / "plist";
    fs::create_directories(atlasDir, ec);
    if (!sugar::writePngFile((atlasDir / "img_candy.png").string(), page, error)) return false;
    std::string index = "{ \"image\": \"img_candy.png\", \"size\": [" + std::to_string(kTestFrameSide * tiles) + ", " +
                        std::to_string(kTestFrameSide) + "], \"frames\": {";
    // The rect is in page pixels, the size in design units, so one tile can appear at many sizes.
    // Tile 8 starts at x = 8 * 32 = 256.
    const auto entry = [&](const std::string& name, int tile, float w, float h) {
        return "\"" + name + "\": { \"rect\": [" + std::to_string(tile * kTestFrameSide) + ", 0, " +
               std::to_string(kTestFrameSide) + ", " + std::to_string(kTestFrameSide) + "], \"size\": [" +
               std::to_string(w) + ", " + std::to_string(h) + "] }";
    };
    // Tiles 8 and 9 are left out because frameName has no names for them; the entries below add
    // them under the border names.
    for (int t = 0; t < 8; ++t) index += std::string(t ? ", " : "") + entry(frameName(t), t, 75, 75);
    for (const FramePiece& piece : kFramePieces) {
        // Every piece points at the same gold rect; only name and size differ.
        index += ", " + entry(std::string("images/plist/tex_map/") + piece.name + ".png", kGoldTile, piece.width,
                              piece.height);
    }
    index += ", " + entry("images/plist/tex_map/borders_5.png", kClearTile, 14, 14);
    index += "} }\n";
    if (!writeText(atlasDir / "img_candy.json", index, error)) return false;

    // Must come after the layout copy, which overwrites existing files and would replace these
    // with any of the same name. The frame name comes from frameName, as in the index, so the
    // sprite finds its entry.
    for (int c = 0; c < 6; ++c) {
        const std::string layout = "{ \"root\": { \"type\": \"node\", \"name\": \"root\", \"children\": [ "
                                   "{ \"type\": \"sprite\", \"name\": \"candy\", \"frame\": \"" +
                                   frameName(c) + "\" } ] } }\n";
        if (!writeText(root / "layout" / "effect" / ("normal_" + std::to_string(c) + ".json"), layout, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace desktop_test
