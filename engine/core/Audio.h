// The seam where an audio backend plugs in: music (one track at a time, looping or not) and short
// effects, each effect play answering an id that can stop it. The default backend is silent and
// answers ids all the same, so the headless driver, the tests and a machine without an audio
// device run the game unchanged. Names are logical asset names ("music/bomb.mp3"); the backend
// resolves them to files through the asset resolver. Volumes are 0..1. Main thread only.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace sugar {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& name) = 0;
    virtual void unloadEffect(const std::string& name) = 0;
    // Starts an effect and answers its id (> 0), or 0 when nothing could be started.
    virtual int playEffect(const std::string& name, bool loop) = 0;
    // Stops one effect; an id that has ended or never existed is ignored.
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void preloadMusic(const std::string& name) = 0;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
};

// Plays nothing, remembers volumes and what would be playing, hands out increasing ids.
class SilentAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    int playEffect(const std::string& name, bool loop) override;
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override { musicPaused_ = true; }
    void resumeMusic() override { musicPaused_ = false; }
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }

private:
    // Attempts on several threads start their (silent) effects at once.
    std::atomic<int> nextId_{1};
    std::atomic<float> effectsVolume_{1.0f};
    std::atomic<float> musicVolume_{1.0f};
    std::string music_;
    bool musicPaused_ = false;
};

// The process-wide backend: silent until a backend is installed. Installing null restores the
// silent one.
AudioBackend& audio();
void setAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace sugar
