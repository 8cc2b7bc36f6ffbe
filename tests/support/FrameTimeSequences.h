// Frame-time sequences for tests that step an action by hand and compare it with another one:
// steady headless frames, a desktop's jitter, stalls, zero frames and odd sums.
#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace frame_times {

inline constexpr int kKinds = 6;

// `count` frame times of the kind (0..kKinds-1), drawn from `random` where the kind is random.
inline std::vector<float> make(int kind, std::mt19937& random, int count = 400) {
    std::vector<float> dts;
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
    std::uniform_real_distribution<float> wide(0.0f, 0.12f);
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case 0: dts.push_back(1.0f / 60.0f); break;
            case 1: dts.push_back(1.0f / 60.0f + jitter(random)); break;
            case 2: dts.push_back(wide(random)); break;
            case 3: dts.push_back(i % 7 == 3 ? 0.0f : (i % 11 == 5 ? 0.45f : 1.0f / 30.0f)); break;
            case 4: dts.push_back(i % 5 == 0 ? 1e-7f : 1.0f / 60.0f + 1e-7f * static_cast<float>(i % 3)); break;
            default: dts.push_back(random() % 9 == 0 ? 0.9f : 0.01f * static_cast<float>(random() % 4)); break;
        }
    }
    return dts;
}

// The bits of a float, so that a comparison tells -0 from 0 and fails on any rounding change.
inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

}  // namespace frame_times
