// Sprite frames: a loaded atlas makes its frame names known with their sizes, a sprite takes
// its frame's (or picture's) size, an unknown frame still gives a sprite of the default size,
// and malformed atlas indexes add nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using SpriteFrameTest = DisplayFixture;

// Follows sprite frames from the atlas index to the finished sprite. Loading an atlas fills the
// shared SpriteFrameCache with frames, which hold a picture file, a rect inside it and a design
// size; a sprite made by frame name takes that design size, one made from a file takes the size in
// the PNG header. The cache and FileUtils are shared instances, so the checks for unknown frames
// and a zero count need a cache that starts without frames. The PNG header reader and the index
// parser are also called directly, without the fixture, on malformed input.
TEST_F(SpriteFrameTest, LoadedAtlasKnowsItsFramesAndTheirSizes) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache.hasSpriteFrame("test/candy_red.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("images/test_atlas.plist")) << cache.getLastError();
    EXPECT_TRUE(cache.isAtlasLoaded("images/test_atlas.plist"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("images/test_atlas.plist"));  // twice is fine

    struct Case {
        std::string frame;
        bool known;
        Size size;
    };
    const std::vector<Case> cases = {
        {"test/candy_red.png", true, {75, 75}},
        {"test/glow_a.png", true, {90, 90}},
        {"test/glow_b.png", true, {64, 48}},  // untrimmed size given apart from the rect
        {"test/candy_blue.png", false, SpriteFrameCache::DEFAULT_FRAME_SIZE},
        {"", false, SpriteFrameCache::DEFAULT_FRAME_SIZE},
    };
    // The cache and a sprite made from the same name must agree, and an unknown frame's sprite
    // still keeps the name it was asked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(cache.hasSpriteFrame(c.frame), c.known);
        EXPECT_EQ(cache.getFrameSizeOrDefault(c.frame), c.size);
        RefPtr<Sprite> sprite = createSpriteWithFrameName(c.frame);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getSpriteFrameName(), c.frame);
        EXPECT_EQ(sprite->getContentSize(), c.size);
    }
    const SpriteFrame* glow = cache.getSpriteFrame("test/glow_b.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->imageFile, "atlas/images/test_atlas.png");
    // The rect is the trimmed 60 by 40 area in the atlas picture, while the sprite above got the
    // untrimmed 64 by 48.
    EXPECT_EQ(glow->rect, Rect(0, 90, 60, 40));

    cache.removeSpriteFramesFromFile("images/test_atlas.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("test/candy_red.png"));
    EXPECT_FALSE(cache.isAtlasLoaded("images/test_atlas.plist"));
}

TEST_F(SpriteFrameTest, ChangingTheFrameTakesTheNewSize) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/test_atlas.plist");
    RefPtr<Sprite> sprite = createSpriteWithFrameName("test/candy_red.png");
    setSpriteFrameAndSize(*sprite, "test/glow_a.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "test/glow_a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(90, 90));
}

TEST_F(SpriteFrameTest, PictureFilesTakeTheSizeFromTheirHeader) {
    EXPECT_EQ(createSpriteWithFile("images/test_coin.png")->getContentSize(), Size(40, 30));
    EXPECT_EQ(createSpriteWithFile("images/missing.png")->getContentSize(), SpriteFrameCache::DEFAULT_FRAME_SIZE);
    // A path that climbs up with ".." ends like a missing file: a sprite of the default size, not
    // a null.
    EXPECT_EQ(createSpriteWithFile("../outside.png")->getContentSize(), SpriteFrameCache::DEFAULT_FRAME_SIZE);
    // A layout sprite given by file behaves the same.
    RefPtr<LayoutNode> flying = LayoutNode::create("effect/test_flying.csb");
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->getChildByName("coin")->getContentSize(), Size(40, 30));
}

TEST(SpritePngHeaderTest, OnlyWellFormedHeadersGiveASize) {
    // 24 bytes: 8 of signature, 4 of chunk length (13), 4 of chunk name, then width and height as
    // big-endian 32-bit numbers. Width 0, 0, 1, 0 is 1 * 256 = 256, and height is 200. One byte
    // less is refused below.
    const std::vector<unsigned char> good = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                             'I', 'H', 'D', 'R', 0, 0, 1, 0, 0, 0, 0, 200};
    Size size;
    ASSERT_TRUE(readPngSize(good.data(), good.size(), size));
    EXPECT_EQ(size, Size(256, 200));

    // Copies the good header and changes one byte, so a refusal can only come from that byte.
    // variant(16, 0x7F) sets the top byte of the width, making it 0x7F000100, over two billion
    // pixels.
    auto variant = [&](std::size_t index, unsigned char value) {
        std::vector<unsigned char> bytes = good;
        bytes[index] = value;
        return bytes;
    };
    const std::vector<std::vector<unsigned char>> bad = {
        variant(1, 'X'),            // not a PNG
        variant(12, 'i'),           // first chunk is not the header
        variant(23, 0),             // zero height
        variant(16, 0x7F),          // absurd width
        std::vector<unsigned char>(good.begin(), good.end() - 1),  // truncated
        {},
    };
    for (const auto& bytes : bad) {
        // A recognisable start value shows that a refused header leaves the output size as it was.
        Size untouched(1, 1);
        EXPECT_FALSE(readPngSize(bytes.data(), bytes.size(), untouched));
        EXPECT_EQ(untouched, Size(1, 1));
    }
}

TEST(SpriteAtlasIndexTest, MalformedIndexesAddNoFrame) {
    // The second text is a part of the message that points at the faulty place. Elements count
    // from 0, so the -1 in [0, 0, -1, 10] is element 2. The rect at x 60 with width 10 ends at 70,
    // past the declared 64.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "bad JSON"},
        {R"({"frames": {}})", "atlas.image: missing"},
        {R"({"image": "", "frames": {}})", "atlas.image: must not be empty"},
        {R"({"image": "a.png"})", "atlas.frames: missing"},
        {R"({"image": "a.png", "frames": []})", "atlas.frames: expected an object"},
        {R"({"image": "a.png", "frames": {"f": {}}})", "rect: missing"},
        {R"({"image": "a.png", "frames": {"f": {"rect": [0, 0, 10]}}})", "expected [x, y, width, height]"},
        {R"({"image": "a.png", "frames": {"f": {"rect": [0, 0, -1, 10]}}})", "element 2"},
        {R"({"image": "a.png", "size": [64, 64], "frames": {"f": {"rect": [60, 0, 10, 10]}}})", "lies outside"},
        {R"({"image": "a.png", "frames": {"ok": {"rect": [0, 0, 1, 1]}, "f": {"rect": [0, 0, 1, 1], "size": 3}}})",
         "atlas.frames[\"f\"].size"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::unordered_map<std::string, SpriteFrame> frames;
        std::string error;
        EXPECT_FALSE(SpriteFrameCache::parseAtlasIndex(text, "x.plist", "", frames, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // All or nothing: in the last case "ok" is well formed, but the bad "f" beside it keeps it
        // out too.
        EXPECT_TRUE(frames.empty());
    }
}

TEST_F(SpriteFrameTest, MissingAtlasLoadsNothing) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("images/nothing_here.plist"));
    // The .plist name is mapped to a JSON index under atlas/, and the message gives that mapped
    // path.
    EXPECT_NE(cache.getLastError().find("atlas/images/nothing_here.json"), std::string::npos);
    EXPECT_FALSE(cache.isAtlasLoaded("images/nothing_here.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("images/test_atlas.png"));
    EXPECT_EQ(cache.getFrameCount(), 0u);
}

// A designer's PNG named like a frame replaces the frame's picture at the frame's size; a file
// that is no PNG is reported with its path and the atlas picture stays.
TEST_F(SpriteFrameTest, OverridePicturesReplaceFramesAndBrokenOnesAreReported) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path overrides = fs::temp_directory_path() / ("match3-frame-overrides-" + std::to_string(::getpid()));
    // Only the signature and a header chunk for 150 by 120, without pixel data; the checks below
    // ask just for sizes and paths.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 150, 0, 0, 0, 120, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    fs::create_directories(overrides / "test");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // atlas is loaded.
    std::ofstream(overrides / "test" / "candy_red.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(overrides / "test" / "glow_a.png") << "not a picture";
    FileUtils::getInstance().setOverrideRoot(overrides.string());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Reports may remain from earlier loads, so the test checks the increase, not the total.
    const std::size_t reportsBefore = cache.getOverrideReports().size();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("images/test_atlas.plist")) << cache.getLastError();

    const SpriteFrame* red = cache.getSpriteFrame("test/candy_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->imageFile, "test/candy_red.png");
    // The rect now spans the whole override picture, 150 by 120, while size stays 75 wide, so a
    // sprite with this frame does not grow.
    EXPECT_EQ(red->rect.size.width, 150.0f);
    EXPECT_EQ(red->rect.size.height, 120.0f);
    EXPECT_EQ(red->size.width, 75.0f) << "shown at the frame's design size";
    EXPECT_EQ(FileUtils::getInstance().fullPathForAsset(red->imageFile), (overrides / "test" / "candy_red.png").string());

    const SpriteFrame* glow = cache.getSpriteFrame("test/glow_a.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->imageFile, "atlas/images/test_atlas.png");
    ASSERT_EQ(cache.getOverrideReports().size(), reportsBefore + 1);
    EXPECT_NE(cache.getOverrideReports().back().find((overrides / "test" / "glow_a.png").string()), std::string::npos);

    // The override root lives in the shared FileUtils and would outlast this test, so it is
    // replaced before its folder is deleted.
    FileUtils::getInstance().setOverrideRoot("");
    fs::remove_all(overrides);
}

TEST_F(SpriteFrameTest, TheAtlasListLoadsEveryAtlasItNames) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache.addAllSpriteFrames(), 1) << cache.getLastError();
    EXPECT_TRUE(cache.isAtlasLoaded("images/test_atlas.plist"));
    EXPECT_TRUE(cache.hasSpriteFrame("test/glow_b.png"));
    // Without a list nothing loads and the reason names the file.
    FileUtils::getInstance().setAssetRoot(MATCH3_FIXTURES "/levels");
    // Drops the atlas loaded above, so the second call starts from an empty cache.
    cache.removeAll();
    EXPECT_EQ(cache.addAllSpriteFrames(), 0);
    EXPECT_NE(cache.getLastError().find("atlas/atlases.json"), std::string::npos) << cache.getLastError();
}

}  // namespace
