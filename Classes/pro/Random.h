// pro::Random: the game's random generator as an object. It follows the C library generator's
// algorithm (the additive feedback generator of random(3) with its 31-word state, seeded the
// same way), so a seed gives the very sequence rand() gives after srand(seed). Each attempt at
// a level owns one, so attempts side by side share nothing. Not thread-safe by itself: one
// generator is used by one thread at a time.
#pragma once

#include <cstdint>

namespace pro {

class Random {
public:
    static constexpr int kMax = 2147483647;  // largest value next() returns, as RAND_MAX

    explicit Random(unsigned seed = 1) { this->seed(seed); }

    // Starts the sequence of `seed` again (0 counts as 1, as in the C library).
    void seed(unsigned seed);
    // The next value, 0..kMax.
    int next();

private:
    static constexpr int kDegree = 31;     // words of state
    static constexpr int kSeparation = 3;  // distance between the two taps

    int32_t state_[kDegree] = {};
    int front_ = kSeparation;  // the tap that receives the sum
    int rear_ = 0;
};

}  // namespace pro
