#include "engine/core/Random.h"

namespace sugar {

std::mt19937& randomEngine() {
    thread_local std::mt19937 engine(5489u);  // each thread draws its own sequence
    return engine;
}

void seedRandom(std::uint32_t seed) { randomEngine().seed(seed); }

int randomInt(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(randomEngine());
}

float random01() {
    // 24 random bits give every float in [0, 1) with a step of 2^-24, never 1.
    return static_cast<float>(randomEngine()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace sugar
