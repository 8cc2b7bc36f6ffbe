// The synthesiser's building blocks: a deterministic noise source, band-limited oscillators,
// envelopes and filters, all working on mono float samples at one fixed rate. Nothing here
// reads the clock or a shared random engine, so the same recipe always renders the same
// samples. Not thread-safe per object; every object is cheap to make per voice.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kSampleRate = 44100;  // samples per second, for effects and music alike
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Number of samples in `seconds` (rounded to the nearest sample, never negative).
int samplesFor(double seconds);

// Xorshift noise: a fixed seed gives a fixed sequence on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : _state(seed ? seed : 1u) {}
    // White noise in -1..1.
    float next();
    // Uniform in 0..1.
    double uniform();

private:
    std::uint32_t _state;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; saw and square use polyBLEP corrections so that high notes
// do not alias into harsh tones.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : _wave(wave), _phase(phase) {}
    // One sample at `frequency` Hz, then the phase advances.
    float next(double frequency);

private:
    Wave _wave;
    double _phase;  // 0..1
};

// A frequency gliding from `from` to `to` Hz over `seconds`, exponentially (even in pitch).
double glide(double from, double to, double t, double seconds);

// Attack-decay-sustain-release level 0..1 at time t of a note held for `hold` seconds.
struct Adsr {
    double attack = 0.005;   // seconds
    double decay = 0.1;      // seconds
    double sustain = 0.7;    // level 0..1
    double release = 0.1;    // seconds
    double at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

// A percussive envelope: a short linear attack, then exp(-t / tau) decay, reaching exact 0 at
// `length` through a short closing ramp so the sound ends without a click.
double percussive(double t, double attack, double tau, double length);

// RBJ biquad: low-pass, high-pass and band-pass with a cutoff that may change per sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double cutoff, double q) : _kind(kind) { set(cutoff, q); }
    void set(double cutoff, double q);
    float process(float x);

private:
    Kind _kind;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Mixes `source` into `target` at sample offset `start`, growing `target` when needed.
void mixInto(Samples& target, const Samples& source, int start, float gain = 1.0f);
// Mixes into a loop of fixed length: samples past the end wrap to its start, so a note
// ringing over the loop's end is heard at its start and the loop has no seam.
void mixIntoLoop(Samples& loop, const Samples& source, long start, float gain = 1.0f);

}  // namespace sound
