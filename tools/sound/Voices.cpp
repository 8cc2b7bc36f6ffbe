/*
 * Renders notes and drum hits as mono samples. The pitched voices and the noise voice work alike:
 * a length in seconds becomes a sample count, and a loop computes each sample from its time t and
 * scales it by an envelope. kick, snare, hat and shaker have no synthesis loop of their own; they
 * fill in shapes for tone and noise and then scale, mix or filter the result. Oscillators, filters
 * and noise sources are created anew in each call.
 */
#include "Voices.h"

#include <array>
#include <cmath>

namespace sound {

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. Fractions of a note work
// as well.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Samples tone(const ToneShape& shape) {
    const int n = samplesFor(shape.length);
    Samples out(n);
    Oscillator osc(shape.wave);
    Oscillator vibrato(Wave::Sine);
    // With no cutoff the filter is still built, so 1000 Hz merely gives it a usable setting; the
    // loop then bypasses it.
    Biquad lowPass(Biquad::Kind::LowPass, shape.cutoff > 0.0 ? shape.cutoff : 1000.0, 0.707);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double f = glide(shape.from, shape.to, t, shape.glideSeconds);
        // Vibrato multiplies the pitch, so its width is the same musical interval at any
        // frequency. With a sine between -1 and 1, a depth of 0.01 at 440 Hz swings from 435.6 to
        // 444.4 Hz.
        if (shape.vibratoDepth > 0.0) f *= 1.0 + shape.vibratoDepth * vibrato.next(shape.vibratoHz);
        float s = osc.next(f);
        if (shape.cutoff > 0.0) s = lowPass.process(s);
        out[i] = s * static_cast<float>(percussive(t, shape.attack, shape.tau, shape.length));
    }
    return out;
}

Samples noise(const NoiseShape& shape) {
    const int n = samplesFor(shape.length);
    Samples out(n);
    Noise source(shape.seed);
    // When `from` equals `to`, this tuning stays for the whole note. Otherwise the glide spans the
    // full length, whereas tone has a separate glide time.
    Biquad filter(shape.filter, shape.from, shape.q);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Re-tuning every 32 samples is smooth to the ear and keeps the cost low.
        if (shape.from != shape.to && i % 32 == 0) filter.set(glide(shape.from, shape.to, t, shape.length), shape.q);
        out[i] = filter.process(source.next()) * static_cast<float>(percussive(t, shape.attack, shape.tau, shape.length));
    }
    return out;
}

Samples bell(double frequency, double length, double brightness) {
    // Partial ratios and relative levels of a small struck metal bar; the decay of each
    // partial shortens with its height, which is what makes it sound struck.
    static constexpr std::array<double, 5> kRatio = {1.0, 2.0, 2.76, 5.40, 8.93};
    static constexpr std::array<double, 5> kLevel = {1.0, 0.35, 0.45, 0.18, 0.08};
    const int n = samplesFor(length);
    // Starts at zero because the partials are added on top of one another.
    Samples out(n, 0.0f);
    for (std::size_t p = 0; p < kRatio.size(); ++p) {
        const double f = frequency * kRatio[p];
        // Partials close to half the sample rate are left out, as beyond it they would fold back
        // as false tones. The highest one drops out once `frequency` passes about 0.05 of the
        // sample rate.
        if (f > kSampleRate * 0.45) continue;
        // For a length of 1 s the time constants run 0.35, 0.19, 0.13, 0.10 and 0.08 s.
        const double tau = length * 0.35 / (1.0 + p * 0.8);
        // Brightness leaves the fundamental alone, so 0 gives a plain sine. At 1 the levels add up
        // to 2.06, so the sum can exceed full scale.
        const double level = kLevel[p] * (p == 0 ? 1.0 : brightness);
        Oscillator osc(Wave::Sine, 0.0);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[i] += static_cast<float>(osc.next(f) * level * percussive(t, 0.001, tau, length));
        }
    }
    return out;
}

Samples pluck(double frequency, double length, double index, double ratio) {
    const int n = samplesFor(length);
    Samples out(n);
    double carrier = 0.0, modulator = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The modulation fades at a fixed rate whatever the note length: an index of 2 is down to
        // about 0.74 after 80 ms, so the note starts bright and settles towards a sine.
        const double strike = index * std::exp(-t / 0.08);
        const double m = std::sin(2.0 * kPi * modulator) * strike;
        out[i] = static_cast<float>(std::sin(2.0 * kPi * carrier + m) * percussive(t, 0.002, length * 0.3, length));
        carrier += frequency / kSampleRate;
        modulator += frequency * ratio / kSampleRate;
        // Phases count whole cycles, so dropping the integer part leaves the sine unchanged and
        // keeps precision on long notes.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
    return out;
}

Samples pad(double frequency, double hold, double cutoff, std::uint32_t seed) {
    const Adsr env{0.25, 0.4, 0.75, 0.6};
    const int n = samplesFor(env.length(hold));
    Samples out(n);
    Noise phases(seed);
    // Three voices a few cents apart give the slow beating of a soft string pad.
    Oscillator a(Wave::Saw, phases.uniform()), b(Wave::Saw, phases.uniform()), c(Wave::Triangle, phases.uniform());
    Biquad lowPass(Biquad::Kind::LowPass, cutoff, 0.6);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // At 250 Hz the saws run at 251 and 249 Hz, beating twice a second with each other and
        // once with the triangle.
        const float s = 0.35f * a.next(frequency * 1.004) + 0.35f * b.next(frequency * 0.996) + 0.5f * c.next(frequency);
        out[i] = lowPass.process(s) * static_cast<float>(env.at(t, hold));
    }
    return out;
}

Samples bassNote(double frequency, double hold) {
    const Adsr env{0.01, 0.15, 0.6, 0.08};
    // The count comes from the envelope, not from `hold` alone, which leaves room for the release.
    const int n = samplesFor(env.length(hold));
    Samples out(n);
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = (0.8f * sine.next(frequency) + 0.25f * tri.next(frequency)) * static_cast<float>(env.at(t, hold));
    }
    return out;
}

Samples kick(double level) {
    ToneShape shape;
    shape.from = 150.0;
    shape.to = 48.0;
    shape.glideSeconds = 0.09;
    shape.length = 0.28;
    shape.attack = 0.001;
    shape.tau = 0.09;
    Samples out = tone(shape);
    for (float& s : out) s *= static_cast<float>(level);
    return out;
}

Samples snare(std::uint32_t seed) {
    // The values follow the field order of NoiseShape, so reordering that struct would silently
    // change this sound.
    NoiseShape body{Biquad::Kind::BandPass, 2200.0, 1800.0, 0.8, 0.18, 0.001, 0.045, seed};
    Samples out = noise(body);
    ToneShape ring;
    ring.from = 220.0;
    ring.to = 180.0;
    ring.glideSeconds = 0.05;
    ring.length = 0.12;
    ring.tau = 0.03;
    // The ring lasts 0.12 s against 0.18 s for the noise, so it ends inside the buffer.
    mixInto(out, tone(ring), 0, 0.35f);
    return out;
}

Samples hat(std::uint32_t seed, double length) {
    // The decay follows the length: the default 0.05 s gives 0.015 s.
    return noise({Biquad::Kind::HighPass, 8000.0, 8000.0, 0.7, length, 0.001, length * 0.3, seed});
}

Samples shaker(std::uint32_t seed) {
    // Band-passed noise alone keeps a low rumble under the "tss"; a steep high-pass first
    // leaves the thin sound of seeds in a shell.
    Samples out = noise({Biquad::Kind::BandPass, 6500.0, 6500.0, 1.0, 0.09, 0.02, 0.025, seed});
    // Two separate filters, because each carries its own history from sample to sample; in series
    // their slopes add up.
    Biquad first(Biquad::Kind::HighPass, 3500.0, 0.707), second(Biquad::Kind::HighPass, 3500.0, 0.707);
    for (float& s : out) s = second.process(first.process(s));
    return out;
}

}  // namespace sound
