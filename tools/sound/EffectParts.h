// Internal to the effect recipes: the two halves of the table (pieces on the board, and the
// interface and flights) and the small mixing helpers they share.
#pragma once

#include <vector>

#include "Effects.h"
#include "Voices.h"

namespace sound::detail {

const std::vector<EffectRecipe>& pieceRecipes();
const std::vector<EffectRecipe>& interfaceRecipes();

// Adds `part` at `seconds` into `out` with `gain`.
inline void put(Samples& out, const Samples& part, double seconds, double gain = 1.0) {
    mixInto(out, part, samplesFor(seconds), static_cast<float>(gain));
}

inline ToneShape toneOf(Wave wave, double from, double to, double glideSeconds, double length, double tau) {
    ToneShape shape;
    shape.wave = wave;
    shape.from = from;
    shape.to = to;
    shape.glideSeconds = glideSeconds;
    shape.length = length;
    shape.tau = tau;
    return shape;
}

inline NoiseShape noiseOf(Biquad::Kind kind, double from, double to, double q, double length, double attack, double tau,
                         std::uint32_t seed) {
    return NoiseShape{kind, from, to, q, length, attack, tau, seed};
}

// MIDI numbers of the notes the chimes use (C major).
inline constexpr double C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83;
inline constexpr double C6 = 84, D6 = 86, E6 = 88, F6 = 89, G6 = 91, A6 = 93, B6 = 95, C7 = 96, E7 = 100;

}  // namespace sound::detail
