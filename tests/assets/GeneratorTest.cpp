// The art generator as the build runs it: two runs give byte-identical files (screenshot
// references stay stable), a designer's PNG replaces its frame, and a PNG that cannot be
// decoded is reported with its path while the generated picture is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "PngFixture.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Relative path -> content of every file below dir.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readAll(e.path());
    }
    return files;
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("match3-art-test-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }

    // Runs the generator; its exit status, stderr kept in `errors`.
    int run(const fs::path& out, const fs::path& overrides = {}) {
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(MATCH3_BIN_DIR) + "/match3-art' --out '" +
                          out.string() + "'";
        if (!overrides.empty()) cmd += " --overrides '" + overrides.string() + "'";
        cmd += " 2> '" + (work / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        errors = readAll(work / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path work;
    std::string errors;
};

TEST_F(GeneratorTest, TwoRunsWriteByteIdenticalFiles) {
    ASSERT_EQ(run(work / "a"), 0) << errors;
    ASSERT_EQ(run(work / "b"), 0) << errors;
    const auto a = snapshot(work / "a"), b = snapshot(work / "b");
    EXPECT_GT(a.size(), 100u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, content] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(it->second == content) << name << " differs between runs";
    }
}

TEST_F(GeneratorTest, OverridePngReplacesItsFrameAndABrokenOneIsReportedAndIgnored) {
    const std::string atlasPicture = "atlas/images/plist/img_candy.png";
    const std::string atlasIndex = "atlas/images/plist/img_candy.json";
    ASSERT_EQ(run(work / "plain"), 0) << errors;
    const auto plain = snapshot(work / "plain");

    // Broken: the generated picture stays, the path is named, the build goes on.
    const fs::path broken = work / "broken";
    const char garbage[] = "this is not a png";
    asset_test::writeFile(broken / "images/plist/img_candy/lava.png", garbage, sizeof garbage);
    ASSERT_EQ(run(work / "with-broken", broken), 0) << errors;
    EXPECT_NE(errors.find((broken / "images/plist/img_candy/lava.png").string()), std::string::npos) << errors;
    EXPECT_TRUE(snapshot(work / "with-broken") == plain) << "a broken override changes nothing";

    // Valid: the frame's pixels change, its place and size in the index do not.
    const fs::path good = work / "good";
    asset_test::writeFile(good / "images/plist/img_candy/key.png", asset_test::kRedPng, sizeof asset_test::kRedPng);
    ASSERT_EQ(run(work / "with-good", good), 0) << errors;
    EXPECT_EQ(errors, "");
    const auto replaced = snapshot(work / "with-good");
    EXPECT_NE(replaced.at(atlasPicture), plain.at(atlasPicture));
    EXPECT_EQ(replaced.at(atlasIndex), plain.at(atlasIndex));
}

TEST_F(GeneratorTest, AnOverrideNamingNoPictureIsReported) {
    const fs::path overrides = work / "typo";
    asset_test::writeFile(overrides / "images/plist/img_candy/kee.png", asset_test::kRedPng, sizeof asset_test::kRedPng);
    ASSERT_EQ(run(work / "out", overrides), 0) << errors;
    EXPECT_NE(errors.find((overrides / "images/plist/img_candy/kee.png").string() + " names no picture"), std::string::npos)
        << errors;
}

TEST_F(GeneratorTest, BadArgumentsAndUnwritableOutputFailWithTheirOwnStatus) {
    const std::string cmd = "'" + std::string(MATCH3_BIN_DIR) + "/match3-art' --frobnicate 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // A file where the output folder should be: nothing can be written below it.
    const char text[] = "x";
    asset_test::writeFile(work / "blocked", text, sizeof text);
    EXPECT_EQ(run(work / "blocked"), 1);
    EXPECT_NE(errors.find("cannot"), std::string::npos) << errors;
}

}  // namespace
