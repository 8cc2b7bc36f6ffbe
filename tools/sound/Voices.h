// Instruments built from the building blocks: a gliding tone, filtered noise, a bell, an FM
// pluck, a soft pad and three light drums. Each renders one mono note into fresh samples, so
// effects and the music sequencer share the same sounds. Levels are relative (about 0..1);
// the caller sets the final loudness.
#pragma once

#include <cstdint>

#include "Dsp.h"

namespace sound {

// A tone whose pitch glides from `from` to `to` Hz, shaped by a percussive envelope and an
// optional low-pass (cutoff 0 = none).
struct ToneShape {
    Wave wave = Wave::Sine;
    double from = 440.0;       // Hz at the start
    double to = 440.0;         // Hz at the end of `glideSeconds`
    double glideSeconds = 0.0;
    double length = 0.2;       // seconds
    double attack = 0.002;     // seconds
    double tau = 0.06;         // decay time constant, seconds
    double cutoff = 0.0;       // Hz, low-pass; 0 = unfiltered
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};
Samples tone(const ToneShape& shape);

// Noise through a filter whose cutoff glides from `from` to `to` Hz.
struct NoiseShape {
    Biquad::Kind filter = Biquad::Kind::BandPass;
    double from = 1000.0;  // Hz
    double to = 1000.0;    // Hz
    double q = 1.0;
    double length = 0.2;   // seconds
    double attack = 0.002; // seconds
    double tau = 0.05;     // seconds
    std::uint32_t seed = 1;
};
Samples noise(const NoiseShape& shape);

// A struck bell or chime: inharmonic partials, the higher ones dying first.
Samples bell(double frequency, double length, double brightness = 1.0);
// A two-operator FM pluck (music box, marimba): `index` sets the brightness of the strike.
Samples pluck(double frequency, double length, double index = 2.0, double ratio = 1.0);
// A soft sustained chord voice: detuned saws through a low-pass, `hold` seconds plus release.
Samples pad(double frequency, double hold, double cutoff, std::uint32_t seed);
// A warm bass note: sine plus a little triangle.
Samples bassNote(double frequency, double hold);

Samples kick(double level = 1.0);
Samples snare(std::uint32_t seed);
Samples hat(std::uint32_t seed, double length = 0.05);
Samples shaker(std::uint32_t seed);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

}  // namespace sound
