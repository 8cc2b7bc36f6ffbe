// Loudness checks and corrections on rendered sound: the peak in dBFS, scaling to a target
// peak, clean starts and ends, and a gentle limiter for the music bus. Every sound leaves the
// synthesiser through `finish`, which guarantees finite samples under the agreed peak.
#pragma once

#include "Dsp.h"

namespace sound {

// The agreed ceiling for every sound we ship: -3 dBFS, leaving room for the codec's overshoot.
inline constexpr double kPeakCeilingDb = -3.0;

// Largest absolute sample (0 for silence).
double peakOf(const Samples& samples);
// Peak in dBFS; -inf for silence.
double peakDb(const Samples& samples);
double dbToGain(double db);
// True when every sample is a finite number.
bool allFinite(const Samples& samples);

// Scales so that the peak is `targetDb` (silence stays silent).
void normalise(Samples& samples, double targetDb);
// Ramps the first `inSeconds` up from silence and the last `outSeconds` down to silence.
void fadeEdges(Samples& samples, double inSeconds, double outSeconds);
// Soft-knee limiter: samples above `threshold` are bent smoothly towards 1, never past it.
void softLimit(Samples& samples, double threshold);

// An effect's last step: non-finite samples become 0, the edges are faded (1 ms in,
// 4 ms out) and the peak is set to `targetDb`, which is clamped to the ceiling.
void finish(Samples& samples, double targetDb);

}  // namespace sound
