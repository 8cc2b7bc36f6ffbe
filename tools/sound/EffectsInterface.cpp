// Sounds of the interface and of flights: conversions, clicks, dialogs, stars, swaps, planes.
#include "EffectParts.h"

#include <cmath>

namespace sound::detail {

namespace {

using K = Biquad::Kind;

// Notes struck one after another, `step` seconds apart.
Samples arpeggio(std::initializer_list<double> notes, double step, double length, double index) {
    // The buffer starts empty and put grows it as each note is added, so notes longer than step
    // overlap and add up instead of cutting each other off.
    Samples out;
    int i = 0;
    for (double note : notes) put(out, pluck(midiToHz(note), length, index), step * i++, 1.0);
    return out;
}

Samples changeItem() { return arpeggio({C6, E6, G6}, 0.04, 0.3, 1.5); }

Samples changeStar() {
    Samples out;
    const double notes[] = {C6, E6, G6, B6, 98};
    // The bells start 0.035 s apart, the last at 0.14 s. Asking 0.45 s of each takes the sound to
    // about 0.59 s, which is why its table entry is Long.
    for (int i = 0; i < 5; ++i) put(out, bell(midiToHz(notes[i]), 0.45, 0.9), i * 0.035, 0.6);
    put(out, noise(noiseOf(K::HighPass, 4000, 9000, 0.7, 0.45, 0.1, 0.1, 251)), 0, 0.2);
    return out;
}

// The button click: short and soft, mostly a tiny falling blip.
Samples click() {
    Samples out = tone(toneOf(Wave::Sine, 1400, 900, 0.02, 0.04, 0.008));
    // A 0.01 s noise tick marks the onset; its 0.0003 s attack is only about 13 samples.
    put(out, noise(noiseOf(K::HighPass, 3000, 3000, 0.7, 0.01, 0.0003, 0.002, 261)), 0, 0.4);
    return out;
}

Samples endMove() {
    Samples out = tone(toneOf(Wave::Sine, 160, 90, 0.08, 0.18, 0.05));
    put(out, noise(noiseOf(K::LowPass, 600, 600, 0.7, 0.08, 0.0005, 0.03, 271)), 0, 0.5);
    return out;
}

Samples fly() { return noise(noiseOf(K::BandPass, 800, 3000, 1.4, 0.3, 0.05, 0.08, 281)); }

// Five moves left: two bright notes asking for attention, not alarm.
Samples fiveMoves() {
    Samples out = pluck(midiToHz(E6), 0.25, 2.5);
    // The same E6 is struck again at 0.14 s, then A6, a fourth higher, follows at 0.28 s and rings
    // longest.
    put(out, pluck(midiToHz(E6), 0.25, 2.5), 0.14, 0.9);
    put(out, pluck(midiToHz(A6), 0.45, 2.0), 0.28, 1.0);
    return out;
}

Samples fanfare(std::initializer_list<double> run, std::initializer_list<double> chord, double step, double ring) {
    Samples out = arpeggio(run, step, 0.35, 2.0);
    // The chord enters one step after the last note of the run starts, so a longer run or a wider
    // step moves it later: 4 notes at 0.12 s put it at 0.48 s.
    const double end = step * static_cast<double>(run.size());
    for (double note : chord) put(out, bell(midiToHz(note), ring, 0.7), end, 0.45);
    // A pad one octave lower (12 semitones) sits under each bell for half the ring time, at a
    // lower gain.
    for (double note : chord) put(out, pad(midiToHz(note - 12), ring * 0.5, 2500, static_cast<std::uint32_t>(note)), end, 0.25);
    return out;
}

Samples bonusTime() {
    Samples out = fanfare({C5, E5, G5, C6, E6}, {C6, E6, G6}, 0.08, 0.9);
    // The 0.4 s start matches the chord, since 5 notes at 0.08 s end there. It is written out by
    // hand, so it must move when the run or the step changes.
    put(out, noise(noiseOf(K::HighPass, 5000, 9000, 0.7, 0.6, 0.1, 0.15, 301)), 0.4, 0.2);
    return out;
}

Samples popCommon() {
    Samples out = tone(toneOf(Wave::Sine, 300, 700, 0.08, 0.2, 0.06));
    put(out, pluck(midiToHz(G5), 0.2, 1.0), 0.05, 0.5);
    return out;
}

Samples complete() { return fanfare({G5, C6, E6, G6}, {C6, E6, G6, C7}, 0.12, 1.3); }

Samples dailyBonus() { return fanfare({C6, D6, E6, G6, E6, G6}, {C7, G6, E6}, 0.08, 0.8); }

// Failure: a gentle descending line on a soft voice, ending low; sad but not harsh.
Samples failed() {
    Samples out;
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Each note sags by 0.3 of a semitone. It lasts 0.3 s but the next starts after 0.25 s, so
        // neighbours overlap by 0.05 s and leave no gap.
        ToneShape shape = toneOf(Wave::Triangle, midiToHz(notes[i]), midiToHz(notes[i] - 0.3), 0.25, 0.3, 0.12);
        shape.cutoff = 2000;
        shape.attack = 0.01;
        put(out, tone(shape), i * 0.25, 1.0);
    }
    // The closing note takes the next 0.25 s slot, at 0.75 s, and is the only one with vibrato. At
    // 0.7 s long it brings the whole sound to about 1.45 s.
    ToneShape last = toneOf(Wave::Triangle, midiToHz(60), midiToHz(59.6), 0.6, 0.7, 0.25);
    last.cutoff = 1500;
    last.attack = 0.01;
    last.vibratoHz = 5;
    last.vibratoDepth = 0.004;
    put(out, tone(last), 0.75, 1.0);
    return out;
}

Samples getItem() { return arpeggio({E6, A6}, 0.07, 0.33, 1.8); }

Samples goal() {
    Samples out = tone(toneOf(Wave::Sine, 350, 700, 0.07, 0.2, 0.06));
    // The bell enters at 0.06 s, just before the rising tone finishes its 0.07 s glide, so the
    // rise seems to lead into it.
    put(out, bell(midiToHz(G6), 0.5, 0.8), 0.06, 0.6);
    return out;
}

// Shuffling: a quick rattle of little wooden taps under a swish.
Samples shuffling() {
    Samples out = noise(noiseOf(K::BandPass, 1500, 3000, 1.0, 0.55, 0.1, 0.15, 371));
    for (int i = 0; i < 10; ++i) {
        // The remainder cycles through three pitches while i * 15 lifts the whole pattern: 500,
        // 605, 710, then 545 Hz. The result varies from tap to tap but is identical on every
        // render.
        const double f = 500 + (i % 3) * 90 + i * 15;
        put(out, tone(toneOf(Wave::Triangle, f, f * 0.8, 0.02, 0.05, 0.012)), i * 0.04, 0.6);
    }
    return out;
}

Samples showStar() {
    Samples out = bell(midiToHz(E6), 0.45, 0.9);
    put(out, bell(midiToHz(B6), 0.4, 0.9), 0.05, 0.6);
    put(out, noise(noiseOf(K::HighPass, 6000, 9000, 0.7, 0.3, 0.03, 0.06, 381)), 0.02, 0.15);
    return out;
}

// The three star ratings climb C, E, G: heard in order they make one rising chime.
Samples starRating(double note, double sparkle) {
    // The main bell and the pluck an octave below play for every rating. A sparkle of 0 skips the
    // upper layers; 0.5 adds a bell an octave above at gain 0.5 and noise at 0.2.
    Samples out = bell(midiToHz(note), 0.7, 0.9);
    put(out, pluck(midiToHz(note - 12), 0.4, 1.5), 0, 0.4);
    if (sparkle > 0) {
        put(out, bell(midiToHz(note + 12), 0.5, 0.7), 0.06, sparkle);
        put(out, noise(noiseOf(K::HighPass, 6000, 10000, 0.7, 0.4, 0.03, 0.1, 391)), 0.03, sparkle * 0.4);
    }
    return out;
}
Samples starRating1() { return starRating(C6, 0); }
Samples starRating2() { return starRating(E6, 0); }
Samples starRating3() { return starRating(G6, 0.5); }

Samples swap() {
    Samples out = noise(noiseOf(K::BandPass, 1200, 2400, 1.2, 0.16, 0.02, 0.04, 421));
    put(out, tone(toneOf(Wave::Sine, 500, 700, 0.1, 0.14, 0.04)), 0, 0.25);
    return out;
}

// A refused swap: a short "nope", down and back up.
Samples noSwap() {
    Samples out = tone(toneOf(Wave::Sine, 520, 400, 0.06, 0.09, 0.04));
    // The second tone starts 0.01 s before the first ends and begins at 400 Hz, the pitch the
    // first has reached, so the two halves join as one gesture.
    put(out, tone(toneOf(Wave::Sine, 400, 520, 0.06, 0.1, 0.04)), 0.08, 0.8);
    return out;
}

Samples missionPop() {
    Samples out = tone(toneOf(Wave::Sine, 280, 640, 0.08, 0.2, 0.06));
    // All three plucks start at 0.06 s and sound as a chord, unlike the notes of arpeggio, which
    // are spread in time.
    for (double note : {C6, E6, G6}) put(out, pluck(midiToHz(note), 0.4, 1.2), 0.06, 0.4);
    return out;
}

Samples missionDrop() {
    Samples out = pluck(midiToHz(G6), 0.2, 1.5);
    put(out, pluck(midiToHz(C6), 0.25, 1.5), 0.08, 0.9);
    // The low thud shares the 0.08 s start of the second pluck; move both together to keep them
    // one impact.
    put(out, tone(toneOf(Wave::Sine, 180, 110, 0.06, 0.12, 0.04)), 0.08, 0.5);
    return out;
}

Samples missionGet() {
    Samples out = pluck(midiToHz(A6), 0.3, 1.6);
    put(out, bell(midiToHz(E7), 0.35, 0.8), 0.03, 0.6);
    return out;
}

// A paper plane: a flutter of air passing by.
Samples planeFly() {
    Samples out = noise(noiseOf(K::BandPass, 600, 2000, 1.3, 0.5, 0.08, 0.15, 471));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A 24 Hz tremolo scales the samples between 0.4 and 1.0, so the air pulses without ever
        // falling silent between flutters.
        out[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2.0 * kPi * 24.0 * t));
    }
    return out;
}

Samples planeHit() {
    Samples out = tone(toneOf(Wave::Sine, 500, 200, 0.06, 0.2, 0.04));
    put(out, noise(noiseOf(K::BandPass, 1200, 1200, 1.0, 0.06, 0.0005, 0.02, 481)), 0, 0.6);
    return out;
}

// A booster: a rising magic zap that lands on a sparkle.
Samples booster() {
    ToneShape zap = toneOf(Wave::Saw, 300, 1500, 0.3, 0.35, 0.2);
    zap.cutoff = 3000;
    zap.attack = 0.02;
    zap.vibratoHz = 18;
    zap.vibratoDepth = 0.02;
    Samples out = tone(zap);
    // Both bells enter at 0.28 s, shortly before the zap reaches 1500 Hz at 0.3 s, and so cover
    // its ending at 0.35 s.
    for (double note : {G6, C7}) put(out, bell(midiToHz(note), 0.3, 0.8), 0.28, 0.4);
    return out;
}

}  // namespace

const std::vector<EffectRecipe>& interfaceRecipes() {
    using L = EffectLength;
    // findEffect compares the whole name, folder and extension included, so a renamed entry is no
    // longer found under its old name. Long marks sounds that may pass kShortEffectSeconds;
    // lengthening a Short recipe beyond 0.5 s means changing its entry too. The decibel figure is
    // the peak handed to finish, so gains inside a recipe set the balance between its layers.
    static const std::vector<EffectRecipe> table = {
        {"music/Change-Item.mp3", L::Short, -4.0, changeItem},
        {"music/Change-Star.mp3", L::Long, -4.0, changeStar},
        {"music/Click-Button.mp3", L::Short, -10.0, click},
        {"music/EndMove-Block.mp3", L::Short, -5.0, endMove},
        {"music/Fly.mp3", L::Short, -6.0, fly},
        {"music/Pop-5Move.mp3", L::Long, -4.0, fiveMoves},
        {"music/Pop-BonusTime.mp3", L::Long, -3.0, bonusTime},
        {"music/Pop-Common.mp3", L::Short, -6.0, popCommon},
        {"music/Pop-Complete.mp3", L::Long, -3.0, complete},
        {"music/Pop-DailyBonus.mp3", L::Long, -3.0, dailyBonus},
        {"music/Pop-Failed.mp3", L::Long, -4.0, failed},
        {"music/Pop-GetItem.mp3", L::Short, -5.0, getItem},
        {"music/Pop-Goal.mp3", L::Long, -5.0, goal},
        {"music/Pop-Shuffling.mp3", L::Long, -5.0, shuffling},
        {"music/Show-Star.mp3", L::Short, -4.0, showStar},
        {"music/Star-Rating1.mp3", L::Long, -4.0, starRating1},
        {"music/Star-Rating2.mp3", L::Long, -4.0, starRating2},
        {"music/Star-Rating3.mp3", L::Long, -3.0, starRating3},
        {"music/Swap-Block.mp3", L::Short, -7.0, swap},
        {"music/Mouse-Steal.mp3", L::Short, -6.0, noSwap},
        {"music/Mission-Pop.mp3", L::Short, -5.0, missionPop},
        {"music/Mission-Drop.mp3", L::Short, -5.0, missionDrop},
        {"music/Mission-Get.mp3", L::Short, -5.0, missionGet},
        {"music/PaperPlaneFly.ogg", L::Short, -5.0, planeFly},
        {"music/PaperPlaneHit.ogg", L::Short, -5.0, planeHit},
        {"music/BoosterUse.ogg", L::Long, -4.0, booster},
    };
    return table;
}

}  // namespace sound::detail
