#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Levels.h"
#include "Voices.h"

namespace sound {

double songSeconds(const Song& song) { return song.bars * 4 * 60.0 / song.bpm; }

long songFrames(const Song& song) { return std::lround(songSeconds(song) * kSampleRate); }

std::optional<std::vector<Note>> parseMelody(const std::string& text, double beat, double velocity,
                                             std::string& error) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 >= token.size()) {
            error = "note without a length: " + token;
            return std::nullopt;
        }
        char* end = nullptr;
        const std::string lengthText = token.substr(colon + 1);
        const double eighths = std::strtod(lengthText.c_str(), &end);
        if (*end != '\0' || !(eighths > 0.0) || eighths > 64.0) {
            error = "bad length: " + token;
            return std::nullopt;
        }
        const std::string pitch = token.substr(0, colon);
        if (pitch != "-") {
            const char letter = pitch[0];
            if (letter < 'A' || letter > 'G') {
                error = "bad note: " + token;
                return std::nullopt;
            }
            int semitone = kSemitone[letter - 'A'];
            std::size_t at = 1;
            if (at < pitch.size() && (pitch[at] == '#' || pitch[at] == 'b')) semitone += pitch[at++] == '#' ? 1 : -1;
            if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '8') {
                error = "bad octave: " + token;
                return std::nullopt;
            }
            const int octave = pitch[at] - '0';
            notes.push_back({beat, eighths / 2.0, 12.0 * (octave + 1) + semitone, velocity});
        }
        beat += eighths / 2.0;
    }
    return notes;
}

namespace {

// One note of an instrument, as mono samples. `hold` is the written length in seconds.
Samples renderNote(Instrument instrument, const Note& note, double hold, std::uint32_t seed) {
    const double f = midiToHz(note.midi);
    switch (instrument) {
        case Instrument::MusicBox: return pluck(f, std::max(0.9, hold + 0.6), 1.4, 3.5);
        case Instrument::Marimba: return pluck(f, std::max(0.4, hold + 0.2), 1.0, 4.0);
        case Instrument::Lead: {
            Samples out = pluck(f, hold + 0.35, 2.2, 1.0);
            mixInto(out, pluck(f * 2.0, hold + 0.2, 0.8, 1.0), 0, 0.2f);
            return out;
        }
        case Instrument::Pad: return pad(f, hold, 1400.0, seed);
        case Instrument::Bass: return bassNote(f, hold);
        case Instrument::Kick: return kick(1.0);
        case Instrument::Snare: return snare(seed);
        case Instrument::Hat: return hat(seed);
        case Instrument::Shaker: return shaker(seed);
    }
    return {};
}

// A stereo echo run over the loop twice, so that the echoes of the last notes arrive at the
// start exactly as they would on the second time round.
void addLoopEcho(Channels& out, const Samples& send, long delayFrames, double feedback) {
    const long n = static_cast<long>(send.size());
    if (n == 0 || delayFrames <= 0 || delayFrames >= n) return;
    Samples left(n, 0.0f), right(n, 0.0f);
    // Ping-pong: the left tap feeds the right one and back, each repeat `feedback` quieter.
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = 0; i < n; ++i) {
            const long from = (i - delayFrames + n) % n;
            left[i] = send[from] + static_cast<float>(feedback) * right[from];
            right[i] = static_cast<float>(feedback) * left[from];
        }
    }
    for (long i = 0; i < n; ++i) {
        out.left[i] += 0.6f * left[i] + 0.25f * right[i];
        out.right[i] += 0.25f * left[i] + 0.6f * right[i];
    }
}

void scale(Channels& c, float gain) {
    for (float& s : c.left) s *= gain;
    for (float& s : c.right) s *= gain;
}

}  // namespace

Channels renderSong(const Song& song) {
    const long frames = songFrames(song);
    const double secondsPerBeat = 60.0 / song.bpm;
    Channels out{Samples(frames, 0.0f), Samples(frames, 0.0f)};
    Samples echoSend(frames, 0.0f);
    std::uint32_t seed = 1;
    for (const Track& track : song.tracks) {
        // Equal-power panning keeps a voice equally loud wherever it sits.
        const double angle = (std::clamp(track.pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
        const float left = static_cast<float>(track.gain * std::cos(angle));
        const float right = static_cast<float>(track.gain * std::sin(angle));
        for (const Note& note : track.notes) {
            const Samples voice = renderNote(track.instrument, note, note.beats * secondsPerBeat, seed++);
            const long start = std::lround(note.beat * secondsPerBeat * kSampleRate);
            const float v = static_cast<float>(note.velocity);
            mixIntoLoop(out.left, voice, start, left * v);
            mixIntoLoop(out.right, voice, start, right * v);
            if (track.echo > 0.0) mixIntoLoop(echoSend, voice, start, static_cast<float>(track.gain * track.echo) * v);
        }
    }
    // A dotted-eighth echo: it falls between the notes of the melody instead of on them.
    addLoopEcho(out, echoSend, std::lround(0.75 * secondsPerBeat * kSampleRate), 0.35);

    // Mastering: bring the mix to full scale, bend the few drum peaks, then settle at the
    // song's peak (never above the ceiling), below the effects so that they read over it.
    const double peak = std::max(peakOf(out.left), peakOf(out.right));
    if (peak > 0.0) scale(out, static_cast<float>(1.0 / peak));
    softLimit(out.left, 0.7);
    softLimit(out.right, 0.7);
    const double limited = std::max(peakOf(out.left), peakOf(out.right));
    if (limited > 0.0) scale(out, static_cast<float>(dbToGain(std::min(song.peakDb, kPeakCeilingDb)) / limited));
    return out;
}

const Song* findSong(const std::string& logicalName) {
    for (const Song& song : songs()) {
        if (song.name == logicalName) return &song;
    }
    return nullptr;
}

}  // namespace sound
