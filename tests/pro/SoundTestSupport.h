// Helpers of the sound, theme and text tests: an audio backend that only records what it is
// asked, a stored-settings file of the test's own in a temporary folder, and a temporary
// asset root. Each restores what it changed when it goes out of scope.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Settings.h"

namespace sound_test {

// Records every call as one line ("playEffect music/Click-Button.mp3 loop=0 volume=0.7") and
// the music state a device would be in.
class RecordingAudio : public sugar::AudioBackend {
public:
    std::vector<std::string> calls;
    std::string music;  // playing or paused track, "" when stopped
    bool musicLooping = false;
    bool musicPaused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    int nextId = 100;

    void preloadEffect(const std::string& name) override { calls.push_back("preloadEffect " + name); }
    void unloadEffect(const std::string& name) override { calls.push_back("unloadEffect " + name); }
    int playEffect(const std::string& name, bool loop) override {
        calls.push_back("playEffect " + name + " loop=" + std::to_string(loop));
        return nextId++;
    }
    void stopEffect(int id) override { calls.push_back("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    float getEffectsVolume() const override { return effectsVolume; }

    void preloadMusic(const std::string& name) override { calls.push_back("preloadMusic " + name); }
    void playMusic(const std::string& name, bool loop) override {
        calls.push_back("playMusic " + name);
        music = name;
        musicLooping = loop;
        musicPaused = false;
    }
    void stopMusic() override {
        calls.push_back("stopMusic");
        music.clear();
        musicPaused = false;
    }
    void pauseMusic() override {
        calls.push_back("pauseMusic");
        musicPaused = true;
    }
    void resumeMusic() override {
        calls.push_back("resumeMusic");
        musicPaused = false;
    }
    bool isMusicPlaying() const override { return !music.empty() && !musicPaused; }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    float getMusicVolume() const override { return musicVolume; }
};

// Installs a RecordingAudio for the scope; the silent backend comes back afterwards.
class ScopedRecordingAudio {
public:
    ScopedRecordingAudio() {
        auto backend = std::make_unique<RecordingAudio>();
        _audio = backend.get();
        sugar::setAudioBackend(std::move(backend));
    }
    ~ScopedRecordingAudio() { sugar::setAudioBackend(nullptr); }
    RecordingAudio& operator*() const { return *_audio; }
    RecordingAudio* operator->() const { return _audio; }

private:
    RecordingAudio* _audio;
};

// The stored settings live in a fresh file of this test for the scope.
class ScopedSettingsFile {
public:
    ScopedSettingsFile() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() /
               ("match3-sound-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        _path = (_dir / "settings.dat").string();
        sugar::Settings::getInstance().setFilePath(_path);
    }
    ~ScopedSettingsFile() {
        sugar::Settings::getInstance().clear();
        std::filesystem::remove_all(_dir);
    }
    const std::string& path() const { return _path; }
    // What a fresh start of the game would read from the file.
    sugar::Settings reopened() const { return sugar::Settings(_path); }

private:
    std::filesystem::path _dir;
    std::string _path;
};

class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const std::string& root) : _saved(sugar::FileUtils::getInstance().getAssetRoot()) {
        sugar::FileUtils::getInstance().setAssetRoot(root);
    }
    ~ScopedAssetRoot() { sugar::FileUtils::getInstance().setAssetRoot(_saved); }

private:
    std::string _saved;
};

}  // namespace sound_test
