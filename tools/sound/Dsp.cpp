/*
 * Produces and shapes mono samples at kSampleRate. Oscillators, noise and filters carry state from
 * one sample to the next, so they must be called in order, once per sample, while glide and the
 * envelopes depend only on the time passed in. Finished voices are then summed into a buffer that
 * grows or a loop that wraps.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

int samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<int>(std::lround(seconds * kSampleRate));
}

float Noise::next() { return static_cast<float>(uniform() * 2.0 - 1.0); }

// The state must never be zero, because xorshift would then stay at zero; the constructor turns a
// zero seed into 1.
double Noise::uniform() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 4294967296.0;
}

namespace {

// The polyBLEP residual that rounds off a saw or square step at phase 0 (and 0.5).
double polyBlep(double t, double dt) {
    // At t = 0 this gives -1, so the saw reads 2 * 0 - 1 + 1 = 0, the middle of its jump. With dt
    // = 0 neither branch runs, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double frequency) {
    // The 0.5 ceiling keeps the two correction windows from overlapping and lets a single
    // subtraction wrap the phase.
    const double dt = std::clamp(frequency / kSampleRate, 0.0, 0.5);
    double value = 0.0;
    switch (_wave) {
        case Wave::Sine: value = std::sin(2.0 * kPi * _phase); break;
        case Wave::Triangle: value = 1.0 - 4.0 * std::fabs(_phase - 0.5); break;
        case Wave::Saw: value = 2.0 * _phase - 1.0 - polyBlep(_phase, dt); break;
        case Wave::Square: {
            value = _phase < 0.5 ? 1.0 : -1.0;
            value += polyBlep(_phase, dt);
            value -= polyBlep(std::fmod(_phase + 0.5, 1.0), dt);
            break;
        }
    }
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    return static_cast<float>(value);
}

double glide(double from, double to, double t, double seconds) {
    if (seconds <= 0.0 || t >= seconds) return to;
    if (t <= 0.0) return from;
    // Equal times give equal ratios: 400 to 1600 Hz passes 800 at half time. Both ends must be
    // non-zero and of the same sign.
    return from * std::pow(to / from, t / seconds);
}

double Adsr::at(double t, double hold) const {
    if (t < 0.0) return 0.0;
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    if (release <= 0.0 || t >= hold + release) return 0.0;
    // The fall starts from the level reached at hold, so a note let go during its attack does not
    // jump to sustain.
    return held(hold) * (1.0 - (t - hold) / release);
}

double percussive(double t, double attack, double tau, double length) {
    if (t < 0.0 || t >= length) return 0.0;
    double level = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    // The last 5 ms (or tenth of the sound) ramp down to exact silence.
    const double close = std::min(0.005, length * 0.1);
    if (t > length - close) level *= (length - t) / close;
    return level;
}

void Biquad::set(double cutoff, double q) {
    // The ceiling, 19845 Hz, stays below half the sample rate, where sin(w) is still positive and
    // the filter stable.
    cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    q = std::max(q, 0.1);
    const double w = 2.0 * kPi * cutoff / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_kind) {
        case Kind::LowPass: b0 = (1.0 - cw) / 2.0; b1 = 1.0 - cw; b2 = b0; break;
        case Kind::HighPass: b0 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw); b2 = b0; break;
        case Kind::BandPass: b0 = alpha; b1 = 0.0; b2 = -alpha; break;
    }
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0 * cw / a0;
    _a2 = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

void mixInto(Samples& target, const Samples& source, int start, float gain) {
    if (start < 0) return;
    const std::size_t end = static_cast<std::size_t>(start) + source.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

void mixIntoLoop(Samples& loop, const Samples& source, long start, float gain) {
    if (loop.empty()) return;
    const long n = static_cast<long>(loop.size());
    // The double modulo handles negative starts: -1 in a loop of 100 becomes 99.
    long at = ((start % n) + n) % n;
    for (float s : source) {
        loop[at] += s * gain;
        if (++at == n) at = 0;
    }
}

}  // namespace sound
