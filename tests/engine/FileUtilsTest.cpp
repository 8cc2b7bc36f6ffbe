// File utilities: asset names cannot leave the asset root, assets read as text, and the
// writable path follows the user's data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/FileUtils.h"

using namespace sugar;
namespace fs = std::filesystem;

namespace {

// Exercises the FileUtils singleton in three ways: a table of names run through the name check, a
// fixture that builds a small asset folder under the temp directory, and plain tests that steer
// the default folders through environment variables. The tests all change the same instance, so
// those that set a root put a known one back before they end. Temp names carry the process id, so
// test processes running side by side do not touch each other's folders.
struct NameCase {
    const char* name;
    bool safe;
};

class AssetNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AssetNames, OnlyNamesInsideTheRootAreSafe) {
    EXPECT_EQ(FileUtils::isSafeAssetName(GetParam().name), GetParam().safe) << GetParam().name;
}

// Only a segment that is exactly ".." climbs, so "..hidden/x" passes while "level/../../x" fails.
// The check is stricter than staying inside the root: "./level/1.txt", "level//1.txt" and "level/"
// would not escape, yet they are refused too, as are backslashes and the empty name.
INSTANTIATE_TEST_SUITE_P(Cases, AssetNames,
                         ::testing::Values(NameCase{"level/1.txt", true}, NameCase{"levels.txt", true},
                                           NameCase{"a/b/c.json", true}, NameCase{"..hidden/x", true},
                                           NameCase{"", false}, NameCase{"/etc/passwd", false},
                                           NameCase{"../secret", false}, NameCase{"level/../../x", false},
                                           NameCase{"level/..", false}, NameCase{"./level/1.txt", false},
                                           NameCase{"level//1.txt", false}, NameCase{"level/", false},
                                           NameCase{"level\\1.txt", false}));

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("match3-assets-" + std::to_string(::getpid()));
        fs::create_directories(root / "level");
        std::ofstream(root / "level" / "1.txt") << "{\"moves\": 20}";
        // Lies beside the root, not in it, so that the escape test has a real file to reach for.
        std::ofstream(root.parent_path() / ("outside-" + std::to_string(::getpid()))) << "secret";
        // The trailing slash is deliberate: ReadsAssetsByLogicalName expects getAssetRoot() to
        // give the root back without it.
        FileUtils::getInstance().setAssetRoot(root.string() + "/");
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove(root.parent_path() / ("outside-" + std::to_string(::getpid())));
        // The singleton outlives the fixture. Without this, later tests would look for assets in
        // the folder just deleted.
        FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    }
    fs::path root;
};

TEST_F(FileUtilsTest, ReadsAssetsByLogicalName) {
    FileUtils& f = FileUtils::getInstance();
    EXPECT_EQ(f.getAssetRoot(), root.string());
    EXPECT_EQ(f.readAssetText("level/1.txt"), std::optional<std::string>("{\"moves\": 20}"));
    EXPECT_TRUE(f.isAssetPresent("level/1.txt"));
    EXPECT_FALSE(f.isAssetPresent("level")) << "a folder is not an asset";
    EXPECT_FALSE(f.readAssetText("level/2.txt"));
    EXPECT_EQ(f.fullPathForAsset("level/1.txt"), root.string() + "/level/1.txt");
    // The overload with an output argument reports failure by its result and must leave the
    // caller's string as it was.
    std::string out = "unchanged";
    EXPECT_FALSE(f.readAssetText("missing", out));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(FileUtilsTest, RefusesNamesThatEscapeTheRoot) {
    FileUtils& f = FileUtils::getInstance();
    const std::string escape = "../outside-" + std::to_string(::getpid());
    // Proves the target exists when reached through the root, so the refusals below cannot be
    // mistaken for a missing file.
    EXPECT_TRUE(fs::exists(root / escape));
    EXPECT_FALSE(f.readAssetText(escape));
    EXPECT_FALSE(f.isAssetPresent(escape));
    // A refused name gives an empty path, whereas a well-formed name with no file still gives a
    // path.
    EXPECT_EQ(f.fullPathForAsset(escape), "");
    // This file is inside the root and readable by its logical name; it is the absolute form that
    // is turned down.
    EXPECT_FALSE(f.readAssetText((root / "level" / "1.txt").string())) << "absolute paths are refused";
}

TEST(FileUtilsPaths, WritablePathIsTheUsersDataDirectory) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    const fs::path xdg = fs::temp_directory_path() / ("match3-xdg-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    FileUtils& f = FileUtils::getInstance();
    // An empty path asks for the default, which has to be worked out from the variable set just
    // above.
    f.setWritablePath("");
    EXPECT_EQ(f.getWritablePath(), xdg.string() + "/match3/");
    EXPECT_TRUE(fs::is_directory(xdg / "match3")) << "created on demand";
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME: with HOME=/home/u the result is
    // /home/u/.local/share/match3/. Without HOME there is nothing to compare with.
    if (home) {
        EXPECT_EQ(FileUtils::defaultDataDirectory(), std::string(home) + "/.local/share/match3/");
    }
    // An unset variable and an empty one both leave saved empty, so old decides between restoring
    // and unsetting.
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(xdg);
}

TEST(FileUtilsPaths, TheAssetRootComesFromTheEnvironmentElseNextToTheExecutable) {
    FileUtils& f = FileUtils::getInstance();
    const fs::path elsewhere = fs::temp_directory_path() / ("match3-env-assets-" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    ::setenv("MATCH3_ASSETS", elsewhere.c_str(), 1);
    // An empty root triggers the default lookup, so the variable has to be set before this call.
    f.setAssetRoot("");
    EXPECT_EQ(f.getAssetRoot(), elsewhere.string());
    // Without the variable: the test binary lives in <build>/bin, two levels below the tree's assets.
    ::unsetenv("MATCH3_ASSETS");
    f.setAssetRoot("");
    // The expected side is canonical, with links and ".." resolved, so the root found from the
    // executable must come out in that form too.
    EXPECT_EQ(fs::path(f.getAssetRoot()), fs::canonical(MATCH3_ASSETS));
    fs::remove_all(elsewhere);
    f.setAssetRoot(MATCH3_ASSETS);
}

// Three roots, first hit wins: a designer's override, then what the build generated, then the
// source assets. A root that is not a folder is skipped, and ".." cannot reach past any of them.
TEST_F(FileUtilsTest, OverridesWinOverGeneratedFilesWhichWinOverTheSourceAssets) {
    FileUtils& f = FileUtils::getInstance();
    const fs::path overrides = root.parent_path() / ("match3-overrides-" + std::to_string(::getpid()));
    // A sibling of the root, so a name starting with "../" could lead here; the check near the end
    // tries just that.
    const fs::path generated = root.parent_path() / ("match3-generated-" + std::to_string(::getpid()));
    for (const fs::path& dir : {overrides, generated}) fs::create_directories(dir / "level");
    std::ofstream(generated / "level" / "1.txt") << "generated";
    std::ofstream(generated / "level" / "2.txt") << "generated two";
    std::ofstream(overrides / "level" / "2.txt") << "override two";
    f.setGeneratedRoot(generated.string());
    f.setOverrideRoot(overrides.string() + "/");

    struct Case {
        const char* name;
        const char* text;  // null: not found
    };
    const Case cases[] = {
        {"level/1.txt", "generated"},     // generated beats the source assets
        {"level/2.txt", "override two"},  // the override beats both
        {"level/3.txt", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = f.readAssetText(c.name);
        if (c.text) {
            EXPECT_EQ(text, std::optional<std::string>(c.text)) << c.name;
        } else {
            EXPECT_FALSE(text) << c.name;
        }
    }
    EXPECT_EQ(f.getSearchRoots(), (std::vector<std::string>{overrides.string(), generated.string(), root.string()}));
    EXPECT_EQ(f.fullPathForAsset("level/3.txt"), root.string() + "/level/3.txt") << "missing names point at the source";
    // This names a file that exists in the generated folder, yet a path through ".." is refused
    // even when it ends in another search root.
    EXPECT_EQ(f.fullPathForAsset("../" + generated.filename().string() + "/level/1.txt"), "");

    // A root that is not there is skipped.
    fs::remove_all(overrides);
    // No setter is called after the folder is deleted, so the lookup itself must notice that the
    // override root is gone.
    EXPECT_EQ(f.readAssetText("level/2.txt"), std::optional<std::string>("generated two"));
    EXPECT_EQ(f.getSearchRoots().size(), 2u);

    fs::remove_all(generated);
    f.setOverrideRoot("");
    // A missing folder is skipped, so later tests do not see generated files. An empty string
    // would start the default search instead and might find the build's folder.
    f.setGeneratedRoot("/nonexistent/assets-generated");
}

TEST(FileUtilsPaths, TheGeneratedRootComesFromTheEnvironmentElseBesideTheExecutable) {
    FileUtils& f = FileUtils::getInstance();
    const fs::path elsewhere = fs::temp_directory_path() / ("match3-env-generated-" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    ::setenv("MATCH3_GENERATED_ASSETS", elsewhere.c_str(), 1);
    f.setGeneratedRoot("");
    EXPECT_EQ(f.getGeneratedRoot(), elsewhere.string());
    ::unsetenv("MATCH3_GENERATED_ASSETS");
    f.setGeneratedRoot("");
    // The test binary lives in <build>/bin; the build writes <build>/assets-generated.
    const fs::path beside = fs::path(MATCH3_BIN_DIR) / ".." / "assets-generated";
    // The folder is there only if the build has generated assets, so both outcomes are accepted:
    // its canonical path, or an empty root when it is absent.
    if (fs::is_directory(beside)) {
        EXPECT_EQ(fs::path(f.getGeneratedRoot()), fs::canonical(beside));
    } else {
        EXPECT_EQ(f.getGeneratedRoot(), "");
    }
    fs::remove_all(elsewhere);
    f.setGeneratedRoot("/nonexistent/assets-generated");
}

}  // namespace
