// Level 1 of the starter catalogue at seed 1 drawn by the real renderer in a window under
// xvfb-run, with the test's own tiny atlas, compared with the reference picture kept in
// tests/desktop/reference. The levels are the test's own (tests/fixtures/levels/starter), so a
// new game catalogue needs no new references. The same comparison must notice a candy picture
// gone missing. `make references` rewrites the references (MATCH3_UPDATE_REFERENCES=1) when the
// look changes on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/ImageCompare.h"
#include "desktop/Process.h"
#include "desktop/TestArt.h"
#include "engine/desktop/Image.h"

namespace {

namespace fs = std::filesystem;

const std::string kReferences = std::string(MATCH3_FIXTURES) + "/../desktop/reference/";

// Level 1 as a player opens it: its start dialog's play button, the level-task dialog and the
// intro, then the board waiting for the first move.
constexpr const char* kPlayLevelOne = "level 1\ntap btn_play\nwait 6\nidle\n";

bool updating() {
    const char* v = std::getenv("MATCH3_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktop_test::makeTempDir("shot");
        ASSERT_FALSE(dir.empty());
        std::string error;
        ASSERT_TRUE(desktop_test::writeTestAssets(dir + "/assets", error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script lines in a window; the picture it shot is read into `out`.
    desktop_test::ProcessResult shoot(const std::string& lines, sugar::Image& out, const std::string& size = "450x800") {
        const std::string script = dir + "/shot.script";
        std::ofstream(script) << lines << "shot " << dir << "/shot.png\n";
        fs::create_directories(dir + "/no-generated-assets");
        const auto r = desktop_test::runProcess(
            desktop_test::underXvfb({desktop_test::gameBinary(), "--script", script, "--seed", "1", "--size", size,
                                     "--data-dir", dir + "/player"}),
            // Only the test's own tiny atlas: not the art the build generated.
            {{"MATCH3_ASSETS", dir + "/assets"}, {"MATCH3_GENERATED_ASSETS", dir + "/no-generated-assets"}});
        std::string error;
        if (r.exitCode == 0) {
            EXPECT_TRUE(sugar::readPngFile(dir + "/shot.png", out, error)) << error;
        }
        return r;
    }

    void compareWithReference(const sugar::Image& shot, const std::string& name) {
        const std::string path = kReferences + name;
        std::string error;
        if (updating()) {
            fs::create_directories(kReferences);
            ASSERT_TRUE(sugar::writePngFile(path, shot, error)) << error;
            return;
        }
        sugar::Image reference;
        ASSERT_TRUE(sugar::readPngFile(path, reference, error)) << error << " (make references writes it)";
        const desktop_test::ImageDifference d = desktop_test::compareImages(shot, reference);
        EXPECT_TRUE(d.matches()) << name << ": " << d.describe();
    }

    std::string dir;
};

TEST_F(Screenshot, LevelOneAtSeedOneLooksAsItShould) {
    sugar::Image shot;
    const auto r = shoot(kPlayLevelOne, shot);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(shot.width, 450);
    ASSERT_EQ(shot.height, 800);
    compareWithReference(shot, "level1_seed1.png");
}

TEST_F(Screenshot, APhoneShapedWindowStretchesTheBoardAndKeepsTheBarsOnItsEdges) {
    // A 1080 x 2340 phone scaled down to a third: the design area fills it, stretched, but for
    // the top and booster bars, which keep their shape on the top and bottom edges.
    sugar::Image shot;
    const auto r = shoot(kPlayLevelOne, shot, "360x780");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(shot.width, 360);
    ASSERT_EQ(shot.height, 780);
    compareWithReference(shot, "level1_seed1_phone.png");
}

TEST_F(Screenshot, AMissingCandyPictureIsSeenAndLoggedOnce) {
    if (updating()) GTEST_SKIP() << "nothing to compare while the references are rewritten";
    // The red candy's frame leaves the atlas: its candies draw nothing, the rest as before.
    const std::string index = dir + "/assets/atlas/images/plist/img_candy.json";
    std::ifstream in(index);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string frame = "\"test/candy_0.png\"";
    ASSERT_NE(text.find(frame), std::string::npos);
    text.replace(text.find(frame), frame.size(), "\"test/unused.png\"");
    std::ofstream(index) << text;

    sugar::Image shot;
    const auto r = shoot(std::string(kPlayLevelOne) + "wait 0.5\n", shot);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    sugar::Image reference;
    std::string error;
    ASSERT_TRUE(sugar::readPngFile(kReferences + "level1_seed1.png", reference, error)) << error;
    EXPECT_FALSE(desktop_test::compareImages(shot, reference).matches()) << "the missing candies went unnoticed";
    const std::string line = "missing sprite frame \"test/candy_0.png\"";
    const std::size_t first = r.err.find(line);
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, first + 1), std::string::npos) << "logged more than once";
}

}  // namespace

namespace {

// The game's own generated art: one board holding every piece kind, and one holding every
// cover, floor and ground, drawn by the real renderer and compared with their references.
class RealArtScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktop_test::makeTempDir("art-shot");
        ASSERT_FALSE(dir.empty());
        // The start dialog shows its level's number and targets: the catalogue is the starter
        // one, laid over the game's own.
        std::string error;
        ASSERT_TRUE(desktop_test::writeStarterCatalogue(dir + "/overrides", error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    desktop_test::ProcessResult shoot(const std::string& level, sugar::Image& out, double seconds = 7.0) {
        const std::string script = dir + "/shot.script";
        // The level-task dialog closes by itself, then the board fades in from its centre: seven
        // seconds and it stands.
        std::ofstream(script) << "level " << level << "\nwait " << seconds << "\nshot " << dir << "/shot.png\n";
        const auto r = desktop_test::runProcess(
            desktop_test::underXvfb({desktop_test::gameBinary(), "--script", script, "--seed", "1", "--size",
                                     "450x800", "--data-dir", dir + "/player"}),
            {{"MATCH3_ASSET_OVERRIDES", dir + "/overrides"}});
        std::string error;
        if (r.exitCode == 0) {
            EXPECT_TRUE(sugar::readPngFile(dir + "/shot.png", out, error)) << error;
        }
        return r;
    }

    // Runs the script in a window with the game's own art.
    desktop_test::ProcessResult runScript(const std::string& lines) {
        const std::string script = dir + "/run.script";
        std::ofstream(script) << lines;
        return desktop_test::runProcess(
            desktop_test::underXvfb({desktop_test::gameBinary(), "--script", script, "--seed", "1", "--size",
                                     "450x800", "--data-dir", dir + "/player"}),
            {{"MATCH3_ASSET_OVERRIDES", dir + "/overrides"}});
    }

    std::string dir;
};

TEST_F(RealArtScreenshot, TheTutorialDarkensTheScreenButOverItsSquares) {
    // The guided step over two squares, then Back skips it and the same board shows plain.
    const std::string level = std::string(MATCH3_FIXTURES) + "/play/open_board_tutorial.txt";
    const auto r = runScript("level " + level + "\nwait 7\nshot " + dir + "/overlay.png\nback\nwait 0.5\nshot " + dir +
                             "/plain.png\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    sugar::Image overlay, plain;
    std::string error;
    ASSERT_TRUE(sugar::readPngFile(dir + "/overlay.png", overlay, error)) << error;
    ASSERT_TRUE(sugar::readPngFile(dir + "/plain.png", plain, error)) << error;
    ASSERT_EQ(overlay.width, plain.width);
    ASSERT_EQ(overlay.height, plain.height);
    // Of the pixels bright enough to tell, those under the dark layer keep 75 of 255 of their
    // light; those in the holes keep all of it.
    long bright = 0, darkened = 0, unchanged = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const std::uint8_t* p = plain.at(x, y);
            const std::uint8_t* o = overlay.at(x, y);
            if (p[0] + p[1] + p[2] < 150) continue;
            ++bright;
            bool same = true, dark = true;
            for (int k = 0; k < 3; ++k) {
                same = same && std::abs(o[k] - p[k]) <= 10;
                dark = dark && std::abs(o[k] - p[k] * 75 / 255) <= 12;
            }
            unchanged += same ? 1 : 0;
            darkened += dark ? 1 : 0;
        }
    }
    EXPECT_GT(darkened, bright / 2) << darkened << " of " << bright;
    // Two squares of 49 pixels a side, less their outline and the hand.
    EXPECT_GT(unchanged, 2000) << "the squares are not lit: " << unchanged << " of " << bright;
}

TEST_F(RealArtScreenshot, EveryPieceKindEveryCoverAndTheStartDialogLookAsTheyShould) {
    // The start dialog of level 1 is the popup: it shows as soon as the level opens.
    const std::pair<const char*, std::string> shots[] = {
        {"every_piece", std::string(MATCH3_FIXTURES) + "/screens/every_piece.txt"},
        {"every_cover", std::string(MATCH3_FIXTURES) + "/screens/every_cover.txt"},
        {"open_level_dialog", "1"},
    };
    for (const auto& [name, level] : shots) {
        SCOPED_TRACE(name);
        sugar::Image shot;
        const auto r = shoot(level, shot, level == "1" ? 1.0 : 7.0);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string path = kReferences + std::string(name) + ".png";
        std::string error;
        if (updating()) {
            ASSERT_TRUE(sugar::writePngFile(path, shot, error)) << error;
            continue;
        }
        sugar::Image reference;
        ASSERT_TRUE(sugar::readPngFile(path, reference, error)) << error;
        const auto result = desktop_test::compareImages(shot, reference);
        EXPECT_TRUE(result.matches()) << name << ": " << result.describe();
        // Every piece, cover and floor has its picture (the screens' own frames are listed in
        // docs/ui-frames.md and drawn as they come).
        EXPECT_EQ(r.err.find("missing sprite frame \"images/plist/img_candy/"), std::string::npos) << r.err;
    }
}

}  // namespace
