// The engine's random engine: one seeded std::mt19937 per thread for engine-side randomness
// (particles and similar). Game rules use their own generator; this one is not theirs.
#pragma once

#include <cstdint>
#include <random>

namespace sugar {

std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
// Uniform integer in [low, high]; low when high < low.
int randomInt(int low, int high);
// Uniform float in [0, 1).
float random01();

}  // namespace sugar
