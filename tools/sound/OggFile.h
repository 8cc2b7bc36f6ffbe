// Ogg Vorbis files through libvorbis: writing mono or stereo float samples, and reading a file
// back (for the level checks and the tests). The writer uses a fixed stream serial number and
// no time stamps, so the same samples always give the same bytes.
#pragma once

#include <optional>
#include <string>

#include "Dsp.h"

namespace sound {

struct Channels {
    Samples left;
    Samples right;  // empty for a mono sound
    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
};

// Encodes at `quality` (-0.1 .. 1, libvorbis VBR) and writes `path`; false with a message in
// `error` when the samples are unusable (stereo sides of different lengths, no samples) or the
// file cannot be written. The file is written whole to a temporary name and then renamed, so
// an interrupted build never leaves a truncated sound behind.
bool writeOgg(const std::string& path, const Channels& sound, float quality, std::string& error);

// Decodes a whole file; nullopt when it is missing or not Ogg Vorbis.
struct Decoded {
    int channels = 0;
    long rate = 0;
    Channels sound;
};
std::optional<Decoded> readOgg(const std::string& path);

}  // namespace sound
