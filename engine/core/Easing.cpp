/*
 * Computes the easing curves as plain functions without state. Apart from linear, they go directly
 * or through a power curve to pinned(), which answers the two end points itself and leaves only
 * the times between to the formula. The out and in-out forms are mostly the in form mirrored or
 * squeezed into two halves.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace sugar::easing {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Every curve passes exactly through (0, 0) and (1, 1).
template <class F>
float pinned(float t, F f) {
    // Exact comparison is intended: only the true end points are replaced, so rounding in a
    // formula cannot shift the end value.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return f(t);
}

// Four parabolas of equal steepness that meet at height 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes -0.125 / 2.75 and the result is 0.015625 +
// 0.75 = 0.765625.
float bounceOutRaw(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float linear(float t) { return t; }

float sineIn(float t) {
    return pinned(t, [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); });
}

float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * kPi / 2.0f); });
}

float sineInOut(float t) {
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1.0f); });
}

float backIn(float t) {
    // Negative until x is about 0.63; at 0.5 it is about -0.088.
    return pinned(t, [](float x) { return x * x * ((kBackOvershoot + 1.0f) * x - kBackOvershoot); });
}

float backOut(float t) {
    return pinned(t, [](float x) {
        x -= 1.0f;
        return x * x * ((kBackOvershoot + 1.0f) * x + kBackOvershoot) + 1.0f;
    });
}

float backInOut(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot * 1.525f;
        // Doubling gives each half its own run: x goes from 0 to 1 in the first and, after the
        // subtraction below, from -1 to 0 in the second.
        x *= 2.0f;
        if (x < 1.0f) return 0.5f * (x * x * ((s + 1.0f) * x - s));
        x -= 2.0f;
        return 0.5f * (x * x * ((s + 1.0f) * x + s) + 2.0f);
    });
}

float bounceOut(float t) { return pinned(t, bounceOutRaw); }

float bounceIn(float t) {
    return pinned(t, [](float x) { return 1.0f - bounceOutRaw(1.0f - x); });
}

float bounceInOut(float t) {
    return pinned(t, [](float x) {
        // The first half is bounceIn at half height: x = 0.25 gives 0.5 * (1 - 0.765625), about
        // 0.117.
        if (x < 0.5f) return 0.5f * (1.0f - bounceOutRaw(1.0f - 2.0f * x));
        return 0.5f * bounceOutRaw(2.0f * x - 1.0f) + 0.5f;
    });
}

float quadIn(float t) { return powerIn(t, 2.0f); }
float quadOut(float t) {
    // Not the same as powerOut with rate 2: halfway this gives 0.75, the square root about 0.707.
    return pinned(t, [](float x) { return -x * (x - 2.0f); });
}
float quadInOut(float t) { return powerInOut(t, 2.0f); }

float powerIn(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}

float powerOut(float t, float rate) {
    // With rate 0 the exponent would be infinite and the power 0 for x below 1; the test makes the
    // curve jump to 1 straight after the start instead.
    return pinned(t, [rate](float x) { return rate == 0.0f ? 1.0f : std::pow(x, 1.0f / rate); });
}

float powerInOut(float t, float rate) {
    return pinned(t, [rate](float x) {
        x *= 2.0f;
        if (x < 1.0f) return 0.5f * std::pow(x, rate);
        return 1.0f - 0.5f * std::pow(2.0f - x, rate);
    });
}

}  // namespace sugar::easing
