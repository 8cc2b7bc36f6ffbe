/*
 * Turns track and effect numbers into file names for the audio backend, with one process-wide
 * record shared by the static methods. Music is tracked by two names: a request moves straight to
 * current when music is on and waits as pending when it is off, and resuming or switching music on
 * picks up whichever is set. Changes act on this record first. The toggles also write it to the
 * store, while the volume setters leave that to a saveSettings call.
 */
#include "pro/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "pro/SoundTable.h"

namespace pro {

namespace {

struct State {
    std::vector<std::string> music{std::begin(kMusicFiles), std::end(kMusicFiles)};
    std::vector<std::string> sounds{std::begin(kSoundFiles), std::end(kSoundFiles)};
    bool musicOn = true;
    bool effectsOn = true;
    float musicVolume = SoundManager::kDefaultVolume;
    float effectsVolume = SoundManager::kDefaultVolume;
    std::string current;  // track started and not stopped (it may be paused)
    std::string pending;  // track asked for while music was off
};

State& state() {
    // Never destroyed, like the other process-wide services: a sound asked for while the
    // process shuts down finds a valid manager.
    static State* instance = new State();
    return *instance;
}

// A null entry becomes an empty name instead of being dropped, so later numbers do not shift: with
// {"a", null, "c"}, "c" stays at index 2.
std::vector<std::string> namesOf(std::span<const char* const> files) {
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const char* file : files) names.emplace_back(file ? file : "");
    return names;
}

// A stored volume from a damaged or hand-edited file: clamped, and the default when it is
// not a number at all.
float storedVolume(const char* key) {
    const float value = sugar::Settings::getInstance().getFloat(key, SoundManager::kDefaultVolume);
    // The finite test must come before the clamp, which would let a NaN through. A stored 1.5
    // becomes 1, but an infinite value gives the default 0.7.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : SoundManager::kDefaultVolume;
}

// Takes the name by value: it may be the pending name, which this clears.
void startLooping(std::string file) {
    State& s = state();
    s.current = file;
    s.pending.clear();
    // setBgMusicVolume does not reach the backend while no track is current, so a volume chosen in
    // that time is applied here, before the track starts.
    sugar::audio().setMusicVolume(s.musicVolume);
    sugar::audio().playMusic(file, true);
}

// Resume the paused track, or start the one asked for while music was off.
void resumeOrStartPending() {
    State& s = state();
    // At most one of the two names is set: startLooping clears pending, and playBgMusic empties
    // current before it stores a pending name.
    if (!s.current.empty()) {
        sugar::audio().resumeMusic();
    } else if (!s.pending.empty()) {
        startLooping(s.pending);
    }
}

// Answers a reference, so the fallback must be static to outlive the call. With fifty names, 49 is
// the last valid index; -1 and 50 give the empty name.
const std::string& entry(const std::vector<std::string>& table, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : none;
}

}  // namespace

void SoundManager::init(std::span<const char* const> musicFiles, std::span<const char* const> soundFiles) {
    // The names are copied, so the caller's arrays need not outlive this call.
    state().music = namesOf(musicFiles);
    state().sounds = namesOf(soundFiles);
    readSettings();
}

void SoundManager::readSettings() {
    State& s = state();
    const sugar::Settings& store = sugar::Settings::getInstance();
    s.musicOn = store.getBool(kMusicOnKey, true);
    s.effectsOn = store.getBool(kEffectsOnKey, true);
    s.musicVolume = storedVolume(kMusicVolumeKey);
    s.effectsVolume = storedVolume(kEffectsVolumeKey);
}

void SoundManager::saveSettings() {
    const State& s = state();
    sugar::Settings& store = sugar::Settings::getInstance();
    store.setBool(kMusicOnKey, s.musicOn);
    store.setBool(kEffectsOnKey, s.effectsOn);
    store.setFloat(kMusicVolumeKey, s.musicVolume);
    store.setFloat(kEffectsVolumeKey, s.effectsVolume);
    store.flush();
}

void SoundManager::preloadSounds() {
    for (const std::string& file : state().music) {
        if (!file.empty()) sugar::audio().preloadMusic(file);
    }
    for (const std::string& file : state().sounds) {
        if (!file.empty()) sugar::audio().preloadEffect(file);
    }
}

void SoundManager::playBgMusic(int index) {
    State& s = state();
    // Checked before anything is stopped, so an unknown index leaves the current track playing.
    if (index < 0 || index >= static_cast<int>(s.music.size())) return;
    if (!s.current.empty()) {
        sugar::audio().stopMusic();
        s.current.clear();
    }
    const std::string& file = s.music[index];
    // Reached after the stop, so a table entry without a name ends the current track and starts
    // nothing.
    if (file.empty()) return;
    if (s.musicOn) {
        startLooping(file);
    } else {
        // A later request made while music is off overwrites this one, so only the last is
        // started.
        s.pending = file;
    }
}

void SoundManager::pauseBgMusic() {
    // The name stays in current, which is how resumeBgMusic knows there is a track to continue.
    if (!state().current.empty()) sugar::audio().pauseMusic();
}

void SoundManager::resumeBgMusic() {
    if (state().musicOn) resumeOrStartPending();
}

void SoundManager::setBgMusicVolume(float volume) {
    // A NaN would pass through the clamp unchanged and be kept as the volume; infinities are
    // clamped to 0 or 1.
    if (std::isnan(volume)) return;
    state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!state().current.empty()) sugar::audio().setMusicVolume(state().musicVolume);
}

void SoundManager::setEffectsVolume(float volume) {
    if (std::isnan(volume)) return;
    state().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

int SoundManager::playEffectSound(int index) {
    const State& s = state();
    if (!s.effectsOn) return kInvalidAudioId;
    const std::string& file = entry(s.sounds, index);
    if (file.empty()) return kInvalidAudioId;
    // The backend has one effects volume; setting it before each start gives every new effect
    // the current volume, whoever installed the backend and whenever.
    sugar::audio().setEffectsVolume(s.effectsVolume);
    return sugar::audio().playEffect(file, false);
}

void SoundManager::playEffectSoundDelay(int index, float delay, sugar::Node* node) {
    // This comes before the node test, so an immediate sound needs no node. A NaN delay fails this
    // comparison and is turned away by the finite test below.
    if (delay <= 0.0f) {
        playEffectSound(index);
        return;
    }
    if (!node || !std::isfinite(delay)) return;
    // The action captures just the index, so the effects switch and volume are read when the delay
    // ends, not when it is requested.
    node->runAction(sugar::Sequence::create(sugar::DelayTime::create(delay),
                                            sugar::CallFunc::create([index] { playEffectSound(index); })));
}

void SoundManager::stopEffectSound(int id) {
    if (id != kInvalidAudioId) sugar::audio().stopEffect(id);
}

void SoundManager::toggleBgMusicOn() {
    State& s = state();
    s.musicOn = !s.musicOn;
    if (s.musicOn) {
        // Switching off pauses and keeps current, so switching on continues that track. If
        // playBgMusic(1) came in between, it stopped the paused track and left track 1 pending,
        // and this starts track 1 instead.
        resumeOrStartPending();
    } else if (!s.current.empty()) {
        sugar::audio().pauseMusic();
    }
    saveSettings();
}

void SoundManager::toggleEffectsOn() {
    // Affects later requests only; an effect that has already started is not stopped here.
    state().effectsOn = !state().effectsOn;
    saveSettings();
}

bool SoundManager::isBgMusicOn() { return state().musicOn; }
bool SoundManager::isEffectsOn() { return state().effectsOn; }
float SoundManager::getBgMusicVolume() { return state().musicVolume; }
float SoundManager::getEffectsVolume() { return state().effectsVolume; }
int SoundManager::getMusicCount() { return static_cast<int>(state().music.size()); }
int SoundManager::getSoundCount() { return static_cast<int>(state().sounds.size()); }
std::string SoundManager::getMusicFilename(int index) { return entry(state().music, index); }
std::string SoundManager::getSoundFilename(int index) { return entry(state().sounds, index); }
std::string SoundManager::getCurrentMusic() { return state().current; }
std::string SoundManager::getPendingMusic() { return state().pending; }

void SoundManager::resetForTesting() { state() = State{}; }

}  // namespace pro
