/*
 * Holds the one installed backend and the silent default, which plays nothing but keeps the state
 * that its getters report.
 */
#include "engine/core/Audio.h"

#include <algorithm>

namespace sugar {

namespace {

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

std::unique_ptr<AudioBackend>& installedBackend() {
    // Built on first use, so audio has a backend even before one is installed.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

int SilentAudioBackend::playEffect(const std::string& name, bool) {
    // An empty name uses up no id.
    if (name.empty()) return 0;
    return nextId_++;
}

void SilentAudioBackend::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

void SilentAudioBackend::playMusic(const std::string& name, bool) {
    music_ = name;
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic() {
    music_.clear();
    musicPaused_ = false;
}

void SilentAudioBackend::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

AudioBackend& audio() { return *installedBackend(); }

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed here, so a reference obtained from audio must not be kept
    // across this call.
    installedBackend() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

}  // namespace sugar
