// Ogg Vorbis files: what is written reads back with its exact length and channels, the same
// samples give the same bytes, unusable input is refused with a message, and the files the
// build generated decode below full scale (the codec may overshoot the source a little).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Levels.h"
#include "OggFile.h"
#include "Voices.h"
#include "engine/core/AssetResolver.h"
#include "pro/SoundTable.h"

namespace {

using namespace sound;
namespace fs = std::filesystem;

// Gives each test its own scratch folder, made before the test body and removed with everything in
// it afterwards. The generated-sounds test needs none, as it only reads.
class OggFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name together keep test processes running at the same time out
        // of each other's files.
        dir = fs::temp_directory_path() / ("match3-ogg-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads in binary so the comparison sees the exact bytes. A file that cannot be opened gives
    // an empty string, so both writes are asserted before their bytes are compared.
    static std::string bytesOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(OggFileTest, WhatIsWrittenReadsBackWithItsLengthAndIsByteIdenticalEachTime) {
    Samples tone440 = tone({Wave::Sine, 440, 440, 0, 0.3, 0.002, 0.1, 0, 0, 0});
    // Sets the peak to -6 dB, the level the decoded left channel is compared with below; the 1 dB
    // tolerance allows for lossy coding.
    finish(tone440, -6.0);
    // The right side is the left played backwards: same length and peak, but different samples.
    const Channels stereo{tone440, Samples(tone440.rbegin(), tone440.rend())};
    // An empty right channel makes the sound mono, so the loop covers one channel and then two.
    for (const Channels& sound : {Channels{tone440, {}}, stereo}) {
        std::string error;
        ASSERT_TRUE(writeOgg((dir / "a.ogg").string(), sound, 0.4f, error)) << error;
        ASSERT_TRUE(writeOgg((dir / "b.ogg").string(), sound, 0.4f, error)) << error;
        EXPECT_EQ(bytesOf(dir / "a.ogg"), bytesOf(dir / "b.ogg"));
        EXPECT_FALSE(fs::exists(dir / "a.ogg.tmp"));
        const auto decoded = readOgg((dir / "a.ogg").string());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->channels, sound.stereo() ? 2 : 1);
        EXPECT_EQ(decoded->rate, kSampleRate);
        EXPECT_EQ(decoded->sound.frames(), sound.frames());
        EXPECT_NEAR(peakDb(decoded->sound.left), -6.0, 1.0);
    }
}

TEST_F(OggFileTest, UnusableInputIsRefusedWithAMessageAndLeavesNoFile) {
    struct Case {
        Channels sound;
        fs::path path;
    };
    // In order: no samples at all, channels of 2 and 1 samples, and valid mono sound whose target
    // folder does not exist.
    const Case cases[] = {
        {Channels{{}, {}}, dir / "empty.ogg"},
        {Channels{{0.1f, 0.2f}, {0.1f}}, dir / "uneven.ogg"},
        {Channels{{0.1f, 0.2f}, {}}, dir / "no-such-folder" / "x.ogg"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeOgg(c.path.string(), c.sound, 0.4f, error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        EXPECT_FALSE(fs::exists(c.path)) << c.path;
    }
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before readOgg opens the file.
    std::ofstream(dir / "not.ogg") << "this is not an ogg file at all";
    EXPECT_FALSE(readOgg((dir / "not.ogg").string()).has_value());
    EXPECT_FALSE(readOgg((dir / "missing.ogg").string()).has_value());
}

TEST(GeneratedSounds, DecodeBelowFullScaleAndLoopsKeepTheirLength) {
    const fs::path generated = fs::path(MATCH3_BIN_DIR) / ".." / "assets-generated";
    // A failed ASSERT returns from the lambda only, so one unreadable file is reported and the
    // loops still check the remaining names.
    auto check = [&](const char* name, double minSeconds) {
        const std::string path = (generated / sugar::AssetResolver::soundFile(name)).string();
        const auto decoded = readOgg(path);
        ASSERT_TRUE(decoded.has_value()) << path;
        EXPECT_LT(std::max(peakDb(decoded->sound.left), peakDb(decoded->sound.right)), -1.0) << path;
        EXPECT_GE(static_cast<double>(decoded->sound.frames()) / kSampleRate, minSeconds) << path;
    };
    for (const char* name : pro::kSoundFiles) check(name, 0.02);
    for (const char* name : pro::kMusicFiles) check(name, 40.0);
}

}  // namespace
