// match3-sound: renders the game's sound effects and background loops into Ogg Vorbis files
// under an output folder, at the names the asset resolver gives for the game's sound table,
// then reads each file back and checks it (decodes, right length, no sample at full scale).
//
//   match3-sound --out DIR --effects        all fifty effects
//   match3-sound --out DIR --music NAME     one loop ("music/music_map.mp3", ...)
//   [--stamp FILE]                          touched after success, for the build's bookkeeping
//
// Exit status 0 on success; 1 with a message naming the sound when anything fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Effects.h"
#include "Levels.h"
#include "Music.h"
#include "OggFile.h"
#include "engine/core/AssetResolver.h"
#include "pro/SoundTable.h"

namespace {

namespace fs = std::filesystem;

constexpr float kEffectQuality = 0.4f;  // libvorbis VBR, about 110 kbit/s stereo: clean for short sounds
constexpr float kMusicQuality = 0.3f;   // about 96 kbit/s: the loops are long and soft

// Writes, reads back and checks one sound: it must decode to exactly the frames written (a
// loop one sample off would click at its seam) and stay below full scale.
bool emit(const fs::path& out, const std::string& logicalName, const sound::Channels& channels, float quality) {
    const std::string relative = sugar::AssetResolver::soundFile(logicalName);
    if (relative.empty()) {
        std::cerr << "match3-sound: no file name for " << logicalName << "\n";
        return false;
    }
    const fs::path path = out / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (!sound::writeOgg(path.string(), channels, quality, error)) {
        std::cerr << "match3-sound: " << logicalName << ": " << error << "\n";
        return false;
    }
    const auto decoded = sound::readOgg(path.string());
    if (!decoded) {
        std::cerr << "match3-sound: " << path.string() << " does not decode\n";
        return false;
    }
    const double sourcePeak = std::max(sound::peakDb(channels.left), sound::peakDb(channels.right));
    const double filePeak = std::max(sound::peakDb(decoded->sound.left), sound::peakDb(decoded->sound.right));
    const double seconds = static_cast<double>(decoded->sound.frames()) / sound::kSampleRate;
    std::printf("%-34s %6.3f s  peak %6.2f dBFS (file %6.2f)\n", relative.c_str(), seconds, sourcePeak, filePeak);
    if (decoded->sound.frames() != channels.frames()) {
        std::cerr << "match3-sound: " << relative << " decodes to " << decoded->sound.frames() << " frames, not "
                  << channels.frames() << "\n";
        return false;
    }
    if (!(filePeak < 0.0)) {
        std::cerr << "match3-sound: " << relative << " clips\n";
        return false;
    }
    return true;
}

bool makeEffects(const fs::path& out) {
    bool ok = true;
    for (const char* name : pro::kSoundFiles) {
        auto samples = sound::renderEffect(name);
        if (!samples) {
            std::cerr << "match3-sound: no recipe for " << name << "\n";
            ok = false;
            continue;
        }
        ok = emit(out, name, sound::Channels{std::move(*samples), {}}, kEffectQuality) && ok;
    }
    return ok;
}

bool makeMusic(const fs::path& out, const std::string& name) {
    const sound::Song* song = sound::findSong(name);
    if (!song) {
        std::cerr << "match3-sound: no song named " << name << "\n";
        return false;
    }
    return emit(out, name, sound::renderSong(*song), kMusicQuality);
}

int usage() {
    std::cerr << "usage: match3-sound --out DIR (--effects | --music NAME) [--stamp FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, music, stamp;
    bool effects = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--music" && hasValue) {
            music = argv[++i];
        } else if (arg == "--stamp" && hasValue) {
            stamp = argv[++i];
        } else if (arg == "--effects") {
            effects = true;
        } else {
            return usage();
        }
    }
    if (out.empty() || effects == !music.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    const bool ok = effects ? makeEffects(out) : makeMusic(out, music);
    if (!ok) return 1;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("match3-sound: %s done in %.2f s\n", effects ? "effects" : music.c_str(), elapsed);
    if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
    return 0;
}
