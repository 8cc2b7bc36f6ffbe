// pro::SoundManager: plays the game's two background tracks and fifty effects by number
// through the engine's audio backend (sugar::audio(), silent unless a device backend is
// installed), and keeps the player's sound switches and volumes in the stored settings. All
// members are static. init runs once on the splash's worker thread before the main thread
// uses the manager; everything else runs on the main thread. A missing or unknown sound plays
// nothing; game code never depends on a sound being heard.
#pragma once

#include <span>
#include <string>

namespace sugar {
class Node;
}

namespace pro {

class SoundManager {
public:
    // The id that means "nothing is playing" (the backend answers it when it starts nothing).
    static constexpr int kInvalidAudioId = 0;
    static constexpr float kDefaultVolume = 0.7f;  // both volumes, 0..1

    // Stored keys of the four settings.
    static constexpr const char* kMusicOnKey = "bgMusicOn";
    static constexpr const char* kEffectsOnKey = "effectsOn";
    static constexpr const char* kMusicVolumeKey = "bgMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";

    // Sets the two tables (a null entry is a sound that plays nothing), then reads the four
    // settings. Until it runs, the tables are the game's own (pro/SoundTable.h) and the
    // settings their defaults, untouched by the store.
    static void init(std::span<const char* const> musicFiles, std::span<const char* const> soundFiles);
    // Reads the four settings again: on/off default true, volumes default 0.7. A stored volume
    // outside 0..1 is clamped, one that is not a number reads as the default.
    static void readSettings();
    // Writes the four settings and flushes the store.
    static void saveSettings();
    // Asks the backend to preload every music file, then every effect file, in table order.
    static void preloadSounds();

    // Stops the current track and starts track `index` looping at the music volume; with music
    // off nothing plays and the track is kept as pending until music is switched on. An index
    // outside the table does nothing.
    static void playBgMusic(int index);
    static void pauseBgMusic();
    // Resumes the current track, or starts the pending one; nothing while music is off.
    static void resumeBgMusic();
    // Clamp to 0..1 (a value that is not a number is ignored); not written to the store.
    static void setBgMusicVolume(float volume);
    static void setEffectsVolume(float volume);

    // Plays effect `index` once at the effects volume and answers its id, or kInvalidAudioId
    // when effects are off or the index is outside the table.
    static int playEffectSound(int index);
    // delay <= 0: plays now. Otherwise, on `node`, waits `delay` seconds then plays; without a
    // node, or with a delay that is not a finite number, nothing plays.
    static void playEffectSoundDelay(int index, float delay, sugar::Node* node);
    // Stops one effect; the invalid id is ignored.
    static void stopEffectSound(int id);

    // Flip a switch, apply it to the music (resume or start the pending track / pause), then
    // save all four settings.
    static void toggleBgMusicOn();
    static void toggleEffectsOn();

    static bool isBgMusicOn();
    static bool isEffectsOn();
    static float getBgMusicVolume();
    static float getEffectsVolume();
    static int getMusicCount();
    static int getSoundCount();
    // File name of a table entry; "" outside the table.
    static std::string getMusicFilename(int index);
    static std::string getSoundFilename(int index);
    // The track playing (or paused) and the one waiting for music to be switched on; "" for
    // none.
    static std::string getCurrentMusic();
    static std::string getPendingMusic();

    // Back to the game's tables, the defaults and no music, without touching the store.
    static void resetForTesting();
};

}  // namespace pro
