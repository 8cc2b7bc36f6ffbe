#include "pro/Random.h"

namespace pro {

void Random::seed(unsigned seed) {
    if (seed == 0) seed = 1;
    // The state is filled by the minimal standard generator (16807 x mod 2^31 - 1), computed
    // without overflow by Schrage's method, as the C library does it.
    // The seed is taken as a signed 32-bit word, so seeds above 2^31 - 1 start negative.
    int32_t word = static_cast<int32_t>(seed);
    state_[0] = word;
    for (int i = 1; i < kDegree; ++i) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        word = static_cast<int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        state_[i] = word;
    }
    front_ = kSeparation;
    rear_ = 0;
    // The first ten rounds of the state are thrown away, so that nearby seeds drift apart.
    for (int i = 0; i < kDegree * 10; ++i) next();
}

int Random::next() {
    const uint32_t sum = static_cast<uint32_t>(state_[front_]) + static_cast<uint32_t>(state_[rear_]);
    state_[front_] = static_cast<int32_t>(sum);
    if (++front_ == kDegree) front_ = 0;
    if (++rear_ == kDegree) rear_ = 0;
    return static_cast<int>(sum >> 1);
}

}  // namespace pro
