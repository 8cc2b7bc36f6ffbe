// pro::SoundManager over a recording backend: the four stored settings with their defaults
// and their damaged forms, the music that follows the switch (pending track, pause, resume),
// effects by number and by id, volumes, delayed effects on a node, and the game's effect door.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SoundTestSupport.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/SoundEffects.h"
#include "pro/SoundManager.h"
#include "pro/SoundTable.h"

using pro::SoundManager;
using sound_test::ScopedRecordingAudio;
using sound_test::ScopedSettingsFile;

namespace {

// The manager keeps its state in static members, so it is reset on both sides of each test;
// otherwise a switch, volume or pending track would carry over into the next one. The two scoped
// members are built before SetUp and destroyed after TearDown, so both resets run with the test's
// settings file and recording backend still in place.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SoundManager::resetForTesting(); }
    void TearDown() override { SoundManager::resetForTesting(); }
    // Kept out of SetUp because some tests must store settings before init reads them, and one
    // passes its own tables instead.
    void initGame() { SoundManager::init(pro::kMusicFiles, pro::kSoundFiles); }

    ScopedSettingsFile settings;
    ScopedRecordingAudio audio;
};

TEST_F(SoundManagerTest, InitReadsTheFourStoredSettingsOrTheirDefaults) {
    initGame();
    // Nothing has been stored yet, so these four values are the defaults.
    EXPECT_TRUE(SoundManager::isBgMusicOn());
    EXPECT_TRUE(SoundManager::isEffectsOn());
    EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), 0.7f);
    EXPECT_EQ(SoundManager::getMusicCount(), 2);
    EXPECT_EQ(SoundManager::getSoundCount(), 50);

    auto& store = sugar::Settings::getInstance();
    // Each stored value differs from its default, so a key that init failed to read would show up
    // as true or 0.7. The second initGame also proves that init reads the store again rather than
    // keeping what it found the first time.
    store.setBool("bgMusicOn", false);
    store.setBool("effectsOn", false);
    store.setFloat("bgMusicVolume", 0.25f);
    store.setFloat("effectsVolume", 0.5f);
    initGame();
    EXPECT_FALSE(SoundManager::isBgMusicOn());
    EXPECT_FALSE(SoundManager::isEffectsOn());
    EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), 0.5f);
}

TEST_F(SoundManagerTest, DamagedStoredVolumesStayWithinRange) {
    struct Case {
        float stored;
        float read;
    };
    // Finite values are clamped to the nearer end of 0 to 1, so 7.5 reads as 1 and -3 as 0. Values
    // that are not finite fall back to the default, so infinity gives 0.7 and not 1.
    const Case cases[] = {{7.5f, 1.0f},
                          {-3.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.7f},
                          {std::numeric_limits<float>::infinity(), 0.7f}};
    for (const Case& c : cases) {
        sugar::Settings::getInstance().setFloat("bgMusicVolume", c.stored);
        sugar::Settings::getInstance().setFloat("effectsVolume", c.stored);
        // Called directly, without init: reading the volumes needs no sound tables.
        SoundManager::readSettings();
        EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), c.read) << "stored " << c.stored;
        EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), c.read) << "stored " << c.stored;
    }
    // A value of another kind reads as the default.
    sugar::Settings::getInstance().setString("effectsVolume", "loud");
    SoundManager::readSettings();
    EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), 0.7f);
}

TEST_F(SoundManagerTest, TogglesAndSaveWriteAllFourKeysToTheFile) {
    initGame();
    SoundManager::setBgMusicVolume(0.3f);
    SoundManager::setEffectsVolume(0.4f);
    // Volumes alone are not written.
    EXPECT_FALSE(settings.reopened().has("bgMusicVolume"));

    // Only the effects switch changes here, yet all four keys must reach the file, including the
    // two volumes set above.
    SoundManager::toggleEffectsOn();
    sugar::Settings file = settings.reopened();
    // The fallback passed to getBool is the opposite of the expected value, so a key missing from
    // the file fails the test instead of passing by luck.
    EXPECT_TRUE(file.getBool("bgMusicOn", false));
    EXPECT_FALSE(file.getBool("effectsOn", true));
    EXPECT_FLOAT_EQ(file.getFloat("bgMusicVolume"), 0.3f);
    EXPECT_FLOAT_EQ(file.getFloat("effectsVolume"), 0.4f);

    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(settings.reopened().getBool("bgMusicOn", true));

    SoundManager::setEffectsVolume(0.9f);
    SoundManager::saveSettings();
    EXPECT_FLOAT_EQ(settings.reopened().getFloat("effectsVolume"), 0.9f);
}

TEST_F(SoundManagerTest, MusicPlaysLoopingAtTheMusicVolumeAndReplacesTheCurrentTrack) {
    initGame();
    SoundManager::setBgMusicVolume(0.4f);
    SoundManager::playBgMusic(0);
    EXPECT_EQ(audio->music, "music/music_map.mp3");
    EXPECT_TRUE(audio->musicLooping);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.4f);

    // Replacing a track stops the old one first, which the recorded order of calls below confirms.
    SoundManager::playBgMusic(1);
    EXPECT_EQ(audio->music, "music/music_game.mp3");
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"playMusic music/music_map.mp3", "stopMusic",
                                                      "playMusic music/music_game.mp3"}));

    // With two tracks the valid numbers are 0 and 1. A number outside them must not even stop the
    // current track, so the call count stays at 3.
    for (int outside : {-1, 2, 1000}) SoundManager::playBgMusic(outside);
    EXPECT_EQ(audio->music, "music/music_game.mp3");
    EXPECT_EQ(audio->calls.size(), 3u);

    // A new volume reaches the backend at once, without the track being started again.
    SoundManager::setBgMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.6f);
}

TEST_F(SoundManagerTest, WithMusicOffATrackWaitsUntilMusicIsSwitchedOn) {
    sugar::Settings::getInstance().setBool("bgMusicOn", false);
    initGame();
    SoundManager::playBgMusic(1);
    EXPECT_EQ(audio->music, "");
    // The request is remembered as a file name, not dropped. Switching music on plays it and
    // clears it, so a later switch does not find it still waiting.
    EXPECT_EQ(SoundManager::getPendingMusic(), "music/music_game.mp3");

    SoundManager::resumeBgMusic();  // the app coming back: music is still off
    EXPECT_EQ(audio->music, "");

    SoundManager::toggleBgMusicOn();
    EXPECT_EQ(audio->music, "music/music_game.mp3");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(SoundManager::getPendingMusic(), "");
}

TEST_F(SoundManagerTest, SwitchingMusicOffPausesAndOnResumesTheSameTrack) {
    initGame();
    SoundManager::playBgMusic(0);
    // With a track loaded, the switch pauses it instead of stopping it, so switching back on needs
    // resumeMusic and no second playMusic. The exact call list also shows that the resume made
    // while music was off never reached the backend.
    SoundManager::toggleBgMusicOn();
    EXPECT_TRUE(audio->musicPaused);
    SoundManager::resumeBgMusic();  // nothing while off
    EXPECT_TRUE(audio->musicPaused);
    SoundManager::toggleBgMusicOn();
    EXPECT_FALSE(audio->musicPaused);
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"playMusic music/music_map.mp3", "pauseMusic", "resumeMusic"}));
}

TEST_F(SoundManagerTest, PauseAndResumeFollowTheApp) {
    initGame();
    SoundManager::pauseBgMusic();  // no track yet: nothing to pause
    EXPECT_TRUE(audio->calls.empty());
    SoundManager::playBgMusic(1);
    SoundManager::pauseBgMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    SoundManager::resumeBgMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->music, "music/music_game.mp3");
}

TEST_F(SoundManagerTest, EffectsPlayOnceByNumberAndStopById) {
    initGame();
    SoundManager::setEffectsVolume(0.55f);
    const int id = SoundManager::playEffectSound(26);
    EXPECT_NE(id, SoundManager::kInvalidAudioId);
    EXPECT_EQ(audio->calls.back(), "playEffect music/Click-Button.mp3 loop=0");
    EXPECT_FLOAT_EQ(audio->effectsVolume, 0.55f);
    // 49 is the last valid number in the table of 50, and a second effect gets an id of its own.
    EXPECT_NE(SoundManager::playEffectSound(49), id);
    EXPECT_EQ(audio->calls.back(), "playEffect music/BoosterUse.ogg loop=0");

    SoundManager::stopEffectSound(id);
    EXPECT_EQ(audio->calls.back(), "stopEffect " + std::to_string(id));
    const std::size_t before = audio->calls.size();
    // The invalid id, which a refused play returns, is not passed on to the backend, so callers
    // may stop it without checking.
    SoundManager::stopEffectSound(SoundManager::kInvalidAudioId);
    EXPECT_EQ(audio->calls.size(), before);
}

TEST_F(SoundManagerTest, EffectsOffOrOutsideTheTablePlayNothing) {
    initGame();
    // 50 is the first number past the end. The effects switch is still on here, so the refusal
    // comes from the range alone.
    for (int index : {-1, 50, 1 << 30}) EXPECT_EQ(SoundManager::playEffectSound(index), SoundManager::kInvalidAudioId);
    SoundManager::toggleEffectsOn();
    EXPECT_EQ(SoundManager::playEffectSound(26), SoundManager::kInvalidAudioId);
    EXPECT_TRUE(audio->calls.empty());
}

TEST_F(SoundManagerTest, VolumesAreClampedAndNotANumberIsIgnored) {
    struct Case {
        float set;
        float kept;
    };
    // The order of the rows matters, since nothing is reset between them: NaN comes last and must
    // leave the 0.25 set by the row before it. A stored NaN is different, as it reads as the
    // default 0.7.
    const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.25f}};
    for (const Case& c : cases) {
        SoundManager::setEffectsVolume(c.set);
        SoundManager::setBgMusicVolume(c.set);
        EXPECT_FLOAT_EQ(SoundManager::getEffectsVolume(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(SoundManager::getBgMusicVolume(), c.kept) << c.set;
    }
}

TEST_F(SoundManagerTest, ADelayedEffectWaitsOnItsNode) {
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = driver.runScene();
    auto node = sugar::Node::create();
    scene->addChild(node);
    initGame();

    SoundManager::playEffectSoundDelay(31, 0.0f, nullptr);  // no delay: at once, node or not
    ASSERT_EQ(audio->calls.size(), 1u);
    SoundManager::playEffectSoundDelay(39, 0.5f, nullptr);  // a delay needs a node
    // A NaN delay is refused even with a valid node; it is not treated as zero.
    SoundManager::playEffectSoundDelay(39, std::nanf(""), node.get());
    EXPECT_EQ(audio->calls.size(), 1u);

    SoundManager::playEffectSoundDelay(40, 0.5f, node.get());
    // The effect is still silent after 29 steps and plays on the 30th, which fits 0.5 s at 60
    // steps a second. Exactly one call is added, so neither of the refused requests for 39 was
    // queued.
    driver.step(29);
    EXPECT_EQ(audio->calls.size(), 1u);
    driver.step(1);
    ASSERT_EQ(audio->calls.size(), 2u);
    EXPECT_EQ(audio->calls.back(), "playEffect music/Star-Rating2.mp3 loop=0");

    // A node removed before its delay ends takes the sound with it.
    SoundManager::playEffectSoundDelay(41, 0.5f, node.get());
    // The local handle still holds the node, so it is removal from the parent that cancels the
    // sound, not the node's destruction. The 60 steps that follow are twice the length of the
    // delay.
    node->removeFromParent();
    driver.step(60);
    EXPECT_EQ(audio->calls.size(), 2u);
}

TEST_F(SoundManagerTest, PreloadAsksForEveryMusicThenEveryEffectInTableOrder) {
    initGame();
    SoundManager::preloadSounds();
    // 2 tracks and 50 effects make 52 calls, so effect i is found at position 2 + i.
    ASSERT_EQ(audio->calls.size(), 52u);
    EXPECT_EQ(audio->calls[0], "preloadMusic music/music_map.mp3");
    EXPECT_EQ(audio->calls[1], "preloadMusic music/music_game.mp3");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(audio->calls[2 + i], std::string("preloadEffect ") + pro::kSoundFiles[i]);
}

TEST_F(SoundManagerTest, OwnTablesMayHoldGapsThatPlayNothing) {
    // A null entry still counts towards the table's size: number 1 is in range for getSoundCount,
    // yet it plays nothing.
    const char* music[] = {nullptr, "music/a.mp3"};
    const char* sounds[] = {"music/x.mp3", nullptr};
    SoundManager::init(music, sounds);
    EXPECT_EQ(SoundManager::getSoundCount(), 2);
    EXPECT_EQ(SoundManager::playEffectSound(1), SoundManager::kInvalidAudioId);
    EXPECT_NE(SoundManager::playEffectSound(0), SoundManager::kInvalidAudioId);
    // 26 is valid in the game's table but not in this one of two, so init has replaced the limits
    // as well as the names.
    EXPECT_EQ(SoundManager::playEffectSound(26), SoundManager::kInvalidAudioId);
    SoundManager::playBgMusic(0);
    EXPECT_EQ(audio->music, "");
    SoundManager::preloadSounds();
    // The gap comes after x.mp3 in the table, so x.mp3 being the last call shows that preloading
    // skipped it.
    EXPECT_EQ(audio->calls.back(), "preloadEffect music/x.mp3");
}

TEST_F(SoundManagerTest, TheGameEffectDoorPlaysThroughTheManagerAndStillTellsItsObserver) {
    initGame();
    std::vector<int> heard;
    pro::setEffectObserver([&heard](int n) { heard.push_back(n); });
    pro::playEffect(13);
    // 50 is missing from both lists below, whereas 26 is heard but not played: the range check
    // comes before the observer, and the effects switch affects only the sound.
    pro::playEffect(50);  // refused before anyone hears of it
    SoundManager::toggleEffectsOn();
    pro::playEffect(26);  // the observer hears what the rules asked for, even in silence
    // The observer holds a reference to the local list, so it must be removed before the test
    // returns; a later playEffect would otherwise write to a dead vector.
    pro::setEffectObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<int>{13, 26}));
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"playEffect music/Break-Line.mp3 loop=0"}));
}

}  // namespace
