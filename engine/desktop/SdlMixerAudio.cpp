/*
 * Turns sound names into loaded chunks and songs and plays them through the mixer. create() opens
 * the device before any object exists, so the member functions can count on an open mixer.
 * Preloading and playing share the same two lookups, which cache each result by name, failures
 * included. playEffect notes a fresh id beside the channel it got, and stopEffect and
 * isEffectPlaying search that table to turn the id back into a channel. Volumes are kept as 0 to 1
 * and scaled only when handed to the mixer.
 */
#include "engine/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/AssetResolver.h"
#include "engine/core/FileUtils.h"
#include "engine/desktop/TextureCache.h"

namespace sugar {

namespace {

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.3 (38.4) rounds to 38.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// NaN would pass through std::clamp unchanged. Every non-finite value becomes silence, so even
// +infinity gives 0 and not full volume.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

std::string SdlMixerAudio::soundPath(const std::string& name) {
    if (!FileUtils::isSafeAssetName(name)) return "";
    // The name as given first (a designer's own file), then our Ogg file of that sound; each
    // through the engine's roots (override, generated, source assets), first hit wins.
    for (const std::string& candidate : {name, AssetResolver::soundFile(name)}) {
        if (candidate.empty()) continue;
        const std::string path = FileUtils::getInstance().fullPathForAsset(candidate);
        if (!path.empty() && FileUtils::isFile(path)) return path;
    }
    return "";
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Stereo at 44100 Hz; a buffer of 1024 sample frames adds about 23 ms of delay (1024 / 44100).
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // SDL counts subsystem starts, so this gives back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the length of channelIds_, which is indexed by channel number.
    Mix_AllocateChannels(CHANNELS);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops first so nothing reads the data freed below; the device closes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_) {
        if (c) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    }
    for (auto& [name, m] : musics_) {
        if (m) Mix_FreeMusic(static_cast<Mix_Music*>(m));
    }
    Mix_CloseAudio();
    // Mix_Quit and the audio subsystem's quit would unload the decoder and sound-server plugins,
    // which keep allocations for the process; they go with the process instead.
}

void* SdlMixerAudio::chunk(const std::string& name) {
    if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
    const std::string path = soundPath(name);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) logMissingOnce("sound", name);
    // A failed load is stored as null, so later calls stop at the lookup above and do not search
    // the disk again.
    chunks_[name] = c;
    return c;
}

void* SdlMixerAudio::music(const std::string& name) {
    if (auto found = musics_.find(name); found != musics_.end()) return found->second;
    const std::string path = soundPath(name);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!m) logMissingOnce("music", name);
    // Kept apart from chunks_, so one name can be loaded both ways. Songs stay loaded until the
    // destructor.
    musics_[name] = m;
    return m;
}

void SdlMixerAudio::preloadEffect(const std::string& name) { chunk(name); }

void SdlMixerAudio::unloadEffect(const std::string& name) {
    auto found = chunks_.find(name);
    if (found == chunks_.end()) return;
    // A null entry has nothing to free, but erasing it lets the next request look for the file
    // again.
    if (found->second) {
        // A chunk must not be freed while a channel plays it.
        for (int ch = 0; ch < CHANNELS; ++ch) {
            if (Mix_GetChunk(ch) == found->second) Mix_HaltChannel(ch);
        }
        Mix_FreeChunk(static_cast<Mix_Chunk*>(found->second));
    }
    chunks_.erase(found);
}

int SdlMixerAudio::playEffect(const std::string& name, bool loop) {
    auto* c = static_cast<Mix_Chunk*>(chunk(name));
    if (!c) return 0;
    // -1 asks for the first free channel. The last argument counts repeats: 0 plays once, -1 loops
    // without end. With every channel busy the result is negative and the caller gets 0, the id of
    // no effect.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return 0;
    Mix_Volume(channel, mixVolume(effectsVolume_));
    const int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;  // ids stay positive after a very long session
    // Replaces the id of the channel's previous effect, so that old id can no longer stop the new
    // sound.
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixerAudio::stopEffect(int id) {
    if (id <= 0) return;
    for (int ch = 0; ch < CHANNELS; ++ch) {
        // A channel that has moved on to another effect keeps playing it.
        if (channelIds_[static_cast<std::size_t>(ch)] == id) {
            channelIds_[static_cast<std::size_t>(ch)] = 0;
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
        }
    }
}

bool SdlMixerAudio::isEffectPlaying(int id) const {
    if (id <= 0) return false;
    for (int ch = 0; ch < CHANNELS; ++ch) {
        // Both tests are needed: an id stays in the table after its effect ends by itself. A
        // paused channel still counts as playing.
        if (channelIds_[static_cast<std::size_t>(ch)] == id && Mix_Playing(ch)) return true;
    }
    return false;
}

void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void SdlMixerAudio::pauseAllEffects() { Mix_Pause(-1); }
void SdlMixerAudio::resumeAllEffects() { Mix_Resume(-1); }

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

void SdlMixerAudio::preloadMusic(const std::string& name) { music(name); }

void SdlMixerAudio::playMusic(const std::string& name, bool loop) {
    auto* m = static_cast<Mix_Music*>(music(name));
    if (!m) {
        // A song that cannot be loaded still ends the one before it.
        Mix_HaltMusic();
        return;
    }
    musicPaused_ = false;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // Music counts plays, not repeats: 1 is once through, where a channel takes 0.
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlMixerAudio::stopMusic() {
    Mix_HaltMusic();
    musicPaused_ = false;
}

void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
    musicPaused_ = false;
}

// The mixer reports paused music as playing, hence the separate flag.
bool SdlMixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !musicPaused_; }

void SdlMixerAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

}  // namespace sugar
