/*
 * Measures and corrects the level of rendered samples, changing them in place. The peak is the
 * shared measure: peakDb converts it to decibels and normalise divides by it. For one buffer,
 * finish chains repair, fades and scaling; softLimit stays outside that chain and is applied by
 * renderSong between two scalings.
 */
#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sound {

double peakOf(const Samples& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double peakDb(const Samples& samples) {
    const double peak = peakOf(samples);
    return peak > 0.0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

bool allFinite(const Samples& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); });
}

void normalise(Samples& samples, double targetDb) {
    const double peak = peakOf(samples);
    if (peak <= 0.0) return;
    const float gain = static_cast<float>(dbToGain(targetDb) / peak);
    for (float& s : samples) s *= gain;
}

void fadeEdges(Samples& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(samplesFor(inSeconds)));
    const std::size_t out = std::min(n, static_cast<std::size_t>(samplesFor(outSeconds)));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    // Runs backwards from the last sample, which becomes exactly 0. In a very short sound the two
    // ramps overlap and multiply.
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void softLimit(Samples& samples, double threshold) {
    threshold = std::clamp(threshold, 0.1, 0.99);
    const double room = 1.0 - threshold;
    for (float& s : samples) {
        const double a = std::fabs(s);
        if (a <= threshold) continue;
        // With threshold 0.7, a sample of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93.
        const double bent = threshold + room * std::tanh((a - threshold) / room);
        s = static_cast<float>(std::copysign(bent, s));
    }
}

void finish(Samples& samples, double targetDb) {
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    // Fading can lower the peak, so it comes before normalise.
    fadeEdges(samples, 0.001, 0.004);
    normalise(samples, std::min(targetDb, kPeakCeilingDb));
}

}  // namespace sound
