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
constexpr Rgb kPlateColors[2] = {{120, 130, 170}, {95, 105, 145}};

bool insideShape(int shape, float x, float y) {
    // x, y in -1..1 around the frame's centre.
    switch (shape) {
    case 0: return x * x + y * y < 0.8f;                           // disc
    case 1: return std::fabs(x) < 0.75f && std::fabs(y) < 0.75f;  // square
    case 2: return std::fabs(x) + std::fabs(y) < 0.95f;            // diamond
    case 3: return y > -0.7f && std::fabs(x) < (0.8f - y) * 0.55f;  // triangle, point up
    case 4: {
        const float r = x * x + y * y;
        return r < 0.85f && r > 0.3f;  // ring
    }
    default: return (std::fabs(x) < 0.3f || std::fabs(y) < 0.3f) && std::fabs(x) < 0.85f && std::fabs(y) < 0.85f;
    }
}

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
    if (!out) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::string frameName(int tile) {
    if (tile < 6) return "test/candy_" + std::to_string(tile) + ".png";
    return "images/plist/tex_map/map_cell_" + std::to_string(tile - 5) + ".png";
}

}  // namespace

std::string makeTempDir(const std::string& tag) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/match3-" + tag + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

bool writeTestAssets(const std::string& rootText, std::string& error) {
    const fs::path root(rootText);
    const fs::path source(MATCH3_ASSETS);
    std::error_code ec;
    fs::create_directories(root / "level", ec);
    for (const char* name : {"levels.txt", "1.txt", "8.txt"}) {
        fs::copy_file(source / "level" / name, root / "level" / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = std::string("level/") + name + ": " + ec.message();
            return false;
        }
    }

    constexpr int tiles = 8;
    sugar::Image page;
    page.resize(kTestFrameSide * tiles, kTestFrameSide);
    for (int t = 0; t < tiles; ++t) {
        for (int y = 0; y < kTestFrameSide; ++y) {
            for (int x = 0; x < kTestFrameSide; ++x) {
                std::uint8_t* p = page.at(t * kTestFrameSide + x, y);
                const float fx = (static_cast<float>(x) + 0.5f) / kTestFrameSide * 2.0f - 1.0f;
                const float fy = 1.0f - (static_cast<float>(y) + 0.5f) / kTestFrameSide * 2.0f;
                if (t < 6) {
                    if (!insideShape(t, fx, fy)) continue;
                    const Rgb c = kCandyColors[t];
                    p[0] = static_cast<std::uint8_t>(c.r);
                    p[1] = static_cast<std::uint8_t>(c.g);
                    p[2] = static_cast<std::uint8_t>(c.b);
                } else {
                    // A plate with a lighter rim, so neighbouring cells read apart.
                    const bool rim = x < 2 || y < 2 || x >= kTestFrameSide - 2 || y >= kTestFrameSide - 2;
                    const Rgb c = kPlateColors[t - 6];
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
    for (int t = 0; t < tiles; ++t) {
        index += std::string(t ? ", " : "") + "\"" + frameName(t) + "\": { \"rect\": [" +
                 std::to_string(t * kTestFrameSide) + ", 0, " + std::to_string(kTestFrameSide) + ", " +
                 std::to_string(kTestFrameSide) + "], \"size\": [75, 75] }";
    }
    index += "} }\n";
    if (!writeText(atlasDir / "img_candy.json", index, error)) return false;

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
