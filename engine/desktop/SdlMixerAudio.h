// The desktop audio backend: effects and music through SDL2_mixer. Logical names ("music/x.mp3")
// are looked up as given, then as our own Ogg file "sound/x.ogg", under the asset folders. A
// missing file plays nothing (logged once); without an audio device create() answers null and
// the game keeps the silent backend.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Audio.h"

namespace sugar {

class SdlMixerAudio : public AudioBackend {
public:
    // Mixing channels for effects: enough for a cascade of explosions at once.
    static constexpr int CHANNELS = 32;

    // Null when SDL's audio or the mixer cannot start (no device, as in CI).
    static std::unique_ptr<SdlMixerAudio> create(std::string& error);
    ~SdlMixerAudio() override;

    void preloadEffect(const std::string& name) override;
    void unloadEffect(const std::string& name) override;
    int playEffect(const std::string& name, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }

    // Whether the effect with that id is still sounding.
    bool isEffectPlaying(int id) const;

    // The file a logical sound name plays, "" when none exists.
    static std::string soundPath(const std::string& name);

private:
    SdlMixerAudio() = default;
    void* chunk(const std::string& name);  // Mix_Chunk*
    void* music(const std::string& name);  // Mix_Music*

    std::unordered_map<std::string, void*> chunks_;  // null: known missing
    std::unordered_map<std::string, void*> musics_;
    std::vector<int> channelIds_ = std::vector<int>(CHANNELS, 0);  // the effect id each channel plays
    int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool musicPaused_ = false;
};

}  // namespace sugar
