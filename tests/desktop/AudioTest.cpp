// The SDL2_mixer backend on SDL's dummy audio device (no sound card needed): logical names find
// our Ogg or WAV files, an effect id stops that effect and no other, volumes are clamped, and a
// missing sound plays nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/TestArt.h"
#include "engine/core/FileUtils.h"
#include "engine/desktop/SdlMixerAudio.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void writeWav(const fs::path& path, double seconds) {
    const int rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 2000 : static_cast<std::uint16_t>(-2000));
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = desktop_test::makeTempDir("audio");
        writeWav(fs::path(dir) / "music" / "bomb.wav", 5.0);
        writeWav(fs::path(dir) / "sound" / "Pop-Goal.ogg", 5.0);  // a WAV under the Ogg name still decodes
        sugar::FileUtils::getInstance().setAssetRoot(dir);
        // Only this test's files: not the sounds the build generated.
        sugar::FileUtils::getInstance().setGeneratedRoot(dir + "/no-generated-files");
        std::string error;
        mixer = sugar::SdlMixerAudio::create(error);
        ASSERT_TRUE(mixer) << error;
    }
    void TearDown() override {
        mixer.reset();
        sugar::FileUtils::getInstance().setAssetRoot("");
        sugar::FileUtils::getInstance().setGeneratedRoot("");
        fs::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<sugar::SdlMixerAudio> mixer;
};

TEST_F(MixerAudio, LogicalNamesFindTheirFiles) {
    EXPECT_EQ(sugar::SdlMixerAudio::soundPath("music/bomb.wav"), dir + "/music/bomb.wav");
    EXPECT_EQ(sugar::SdlMixerAudio::soundPath("music/Pop-Goal.mp3"), dir + "/sound/Pop-Goal.ogg");
    EXPECT_EQ(sugar::SdlMixerAudio::soundPath("music/none.mp3"), "");
    EXPECT_EQ(sugar::SdlMixerAudio::soundPath("../etc/passwd"), "");
    EXPECT_EQ(sugar::SdlMixerAudio::soundPath("/etc/passwd"), "");
}

TEST_F(MixerAudio, AnEffectIdStopsThatEffectOnly) {
    const int first = mixer->playEffect("music/bomb.wav", true);
    const int second = mixer->playEffect("music/Pop-Goal.mp3", false);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer->isEffectPlaying(first));
    EXPECT_TRUE(mixer->isEffectPlaying(second));
    mixer->stopEffect(first);
    EXPECT_FALSE(mixer->isEffectPlaying(first));
    EXPECT_TRUE(mixer->isEffectPlaying(second)) << "stopping one effect stopped another";
    mixer->stopEffect(first);   // a second stop does nothing
    mixer->stopEffect(12345);   // an id never given does nothing
    mixer->stopEffect(-1);
    EXPECT_TRUE(mixer->isEffectPlaying(second));
    // A new effect may take the stopped one's channel; the old id still stops nothing.
    const int third = mixer->playEffect("music/bomb.wav", false);
    EXPECT_GT(third, second);
    mixer->stopEffect(first);
    EXPECT_TRUE(mixer->isEffectPlaying(third));
    mixer->pauseAllEffects();
    mixer->resumeAllEffects();
    EXPECT_TRUE(mixer->isEffectPlaying(third));
    EXPECT_EQ(mixer->playEffect("music/none.mp3", false), 0) << "a missing sound plays nothing";
    mixer->stopAllEffects();
}

TEST_F(MixerAudio, VolumesAreClampedAndMusicPausesAndResumes) {
    const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    for (const auto& [given, kept] : volumes) {
        mixer->setEffectsVolume(given);
        mixer->setMusicVolume(given);
        EXPECT_FLOAT_EQ(mixer->getEffectsVolume(), kept);
        EXPECT_FLOAT_EQ(mixer->getMusicVolume(), kept);
    }
    mixer->playMusic("music/bomb.wav", true);
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->pauseMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->resumeMusic();
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->playMusic("music/none.mp3", true);
    EXPECT_FALSE(mixer->isMusicPlaying()) << "a missing track plays nothing";
}

}  // namespace
