// Sounds of pieces on the board: breaks, hits and sweeps.
#include "EffectParts.h"

namespace sound::detail {

namespace {

using K = Biquad::Kind;

// The plain break: a round pop whose pitch falls quickly, with a tiny click on the front.
Samples pop() {
    // The sine is the body, and put adds the other layers on top of it. The last argument of put
    // is a layer's level against that body, so changing it shifts the balance of the whole sound.
    Samples out = tone(toneOf(Wave::Sine, 900, 340, 0.05, 0.13, 0.032));
    put(out, tone(toneOf(Wave::Triangle, 1800, 700, 0.04, 0.06, 0.012)), 0, 0.2);
    put(out, noise(noiseOf(K::BandPass, 3200, 3200, 1.5, 0.02, 0.0005, 0.004, 11)), 0, 0.5);
    return out;
}

// Four bells climb a C major chord, starting at 0, 0.05, 0.10 and 0.15 s so that they ring over
// one another above a high-passed shimmer.
Samples bigStar() {
    Samples out;
    const double notes[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) put(out, bell(midiToHz(notes[i]), 0.7, 0.8), i * 0.05, 0.6);
    put(out, noise(noiseOf(K::HighPass, 5000, 9000, 0.7, 0.5, 0.05, 0.12, 21)), 0.0, 0.25);
    return out;
}

// A boom: a falling low sine for the body, low-passed noise for the blast.
Samples bomb() {
    Samples out = tone(toneOf(Wave::Sine, 130, 36, 0.3, 0.9, 0.22));
    // The filter closes from 1800 to 180 Hz while the sine falls from 130 to 36 Hz, so the body
    // and the blast darken together.
    put(out, noise(noiseOf(K::LowPass, 1800, 180, 0.7, 0.85, 0.002, 0.16, 31)), 0, 0.9);
    put(out, noise(noiseOf(K::BandPass, 2500, 1200, 0.8, 0.08, 0.0005, 0.015, 32)), 0, 0.4);
    return out;
}

Samples bookBox() {
    Samples out = noise(noiseOf(K::BandPass, 1800, 900, 0.9, 0.25, 0.002, 0.05, 41));
    put(out, tone(toneOf(Wave::Triangle, 260, 180, 0.05, 0.15, 0.04)), 0, 0.8);
    return out;
}

// A wooden crack: two knocks with a splinter of noise.
Samples box() {
    Samples out = tone(toneOf(Wave::Triangle, 330, 220, 0.04, 0.18, 0.035));
    put(out, noise(noiseOf(K::BandPass, 2500, 2500, 2.0, 0.08, 0.0005, 0.02, 51)), 0, 0.7);
    // The second knock comes 45 ms later, slightly lower and at half level, so it is heard as a
    // rebound and not a repeat.
    put(out, tone(toneOf(Wave::Triangle, 290, 200, 0.04, 0.14, 0.03)), 0.045, 0.5);
    return out;
}

// Both tones glide upward, where the plain break falls. The second starts 50 ms later from a
// higher pitch.
Samples bubble() {
    Samples out = tone(toneOf(Wave::Sine, 400, 1200, 0.06, 0.12, 0.04));
    put(out, tone(toneOf(Wave::Sine, 600, 1600, 0.05, 0.1, 0.03)), 0.05, 0.5);
    return out;
}

Samples crown() {
    Samples out = bell(midiToHz(A6), 0.48, 1.2);
    put(out, bell(midiToHz(E7), 0.4, 1.0), 0.03, 0.4);
    return out;
}

// Two plucks a fifth apart, spaced 70 ms so that the ear hears a rising step and not a chord.
Samples findTile() {
    Samples out = pluck(midiToHz(G5), 0.3, 1.5);
    put(out, pluck(midiToHz(D6), 0.3, 1.5), 0.07, 0.8);
    put(out, noise(noiseOf(K::HighPass, 7000, 7000, 0.7, 0.2, 0.03, 0.05, 71)), 0.02, 0.15);
    return out;
}

Samples goldBox() {
    Samples out = noise(noiseOf(K::BandPass, 3000, 3000, 3.0, 0.06, 0.0005, 0.02, 81));
    put(out, bell(midiToHz(D6), 0.45, 1.3), 0, 0.7);
    put(out, bell(midiToHz(A6), 0.4, 1.0), 0.02, 0.4);
    return out;
}

// Ice: a glassy crack, many tiny bright splinters over a high ring.
Samples ice() {
    Samples out = noise(noiseOf(K::HighPass, 5000, 5000, 0.7, 0.2, 0.0005, 0.03, 91));
    put(out, bell(midiToHz(100), 0.3, 1.5), 0, 0.35);
    put(out, bell(midiToHz(103), 0.25, 1.5), 0.015, 0.25);
    // This generator supplies only the start times. Each splinter has its own seed, 93 to 97,
    // because a shared one would repeat the same burst five times.
    Noise when(92);
    for (int i = 0; i < 5; ++i) {
        put(out, noise(noiseOf(K::BandPass, 7000, 7000, 4.0, 0.02, 0.0005, 0.004, 93 + i)), when.uniform() * 0.08, 0.6);
    }
    return out;
}

Samples jar() {
    Samples out = bell(midiToHz(88), 0.35, 0.8);
    put(out, bell(midiToHz(95), 0.3, 0.8), 0.02, 0.6);
    put(out, noise(noiseOf(K::BandPass, 4000, 3000, 1.5, 0.15, 0.0005, 0.03, 101)), 0, 0.6);
    return out;
}

// Keys: a handful of small high pings at scattered moments.
Samples keyBag() {
    Samples out;
    Noise pick(111);
    for (int i = 0; i < 6; ++i) {
        // The pitch is drawn in its own statement, before the start offset. C++ leaves the
        // evaluation order of arguments open, so two draws inside one call could swap between
        // compilers. The note is fractional, so pings may fall between semitones.
        const double note = 96 + pick.uniform() * 8;
        put(out, bell(midiToHz(note), 0.18, 0.9), i * 0.04 + pick.uniform() * 0.02, 0.5);
    }
    return out;
}

Samples lava() {
    Samples out = noise(noiseOf(K::LowPass, 800, 300, 0.8, 0.4, 0.01, 0.12, 121));
    // Uneven gaps of 0.09 and 0.11 s keep the blips from forming a steady beat. They start at 150,
    // 190 and 230 Hz and all rise to 420.
    const double at[] = {0.0, 0.09, 0.2};
    for (int i = 0; i < 3; ++i) put(out, tone(toneOf(Wave::Sine, 150 + i * 40, 420, 0.06, 0.12, 0.04)), at[i], 0.6);
    return out;
}

// A line sweep: band-passed noise rising past the ear, with a faint tone riding on it.
Samples line() {
    Samples out = noise(noiseOf(K::BandPass, 400, 4500, 1.6, 0.45, 0.07, 0.12, 131));
    ToneShape ride = toneOf(Wave::Triangle, 300, 1200, 0.3, 0.4, 0.12);
    // Set on the shape before tone renders it. The slower start lets the tone grow in with the
    // noise instead of pinging ahead of it.
    ride.attack = 0.06;
    put(out, tone(ride), 0, 0.15);
    return out;
}

// Two sweeps crossing (up and down) over a low thump: the cross of a bomb and a line.
Samples lineCross() {
    Samples out = noise(noiseOf(K::BandPass, 400, 5000, 1.6, 0.6, 0.06, 0.16, 141));
    // The falling sweep starts 30 ms after the rising one and has its own seed, so the two stay
    // distinct movements.
    put(out, noise(noiseOf(K::BandPass, 5000, 500, 1.6, 0.6, 0.06, 0.16, 142)), 0.03, 0.8);
    put(out, tone(toneOf(Wave::Sine, 110, 45, 0.2, 0.5, 0.12)), 0, 0.7);
    return out;
}

// MIDI note 62 is about 294 Hz, the lowest bell among these recipes.
Samples ironBox() {
    Samples out = bell(midiToHz(62), 0.45, 1.5);
    put(out, noise(noiseOf(K::BandPass, 1500, 1500, 2.0, 0.1, 0.0005, 0.02, 151)), 0, 0.6);
    return out;
}

Samples openable() {
    Samples out = tone(toneOf(Wave::Square, 2000, 2000, 0, 0.02, 0.004));
    put(out, tone(toneOf(Wave::Sine, 620, 300, 0.05, 0.14, 0.035)), 0.015, 1.0);
    return out;
}

Samples orb() {
    Samples out = bell(midiToHz(G6), 0.45, 1.0);
    put(out, bell(midiToHz(98), 0.4, 0.8), 0.01, 0.5);
    return out;
}

// A gloop: a wobbling low voice falling away.
Samples poison() {
    ToneShape shape = toneOf(Wave::Sine, 320, 150, 0.25, 0.3, 0.09);
    // One wobble at 14 Hz lasts about 71 ms, so several fit in while the pitch falls.
    shape.vibratoHz = 14;
    shape.vibratoDepth = 0.08;
    Samples out = tone(shape);
    put(out, noise(noiseOf(K::LowPass, 600, 300, 0.8, 0.2, 0.005, 0.05, 181)), 0, 0.3);
    return out;
}

// A reversed swell: the sound grows and stops short.
Samples reverse() {
    Samples out = noise(noiseOf(K::BandPass, 800, 2500, 1.2, 0.3, 0.22, 0.02, 191));
    ToneShape up = toneOf(Wave::Triangle, 400, 800, 0.25, 0.3, 0.02);
    // Matches the 0.22 given to the noise above, so both layers swell together. A shorter attack
    // would bring the tone in early and weaken the reversed effect.
    up.attack = 0.22;
    put(out, tone(up), 0, 0.4);
    return out;
}

Samples rope() {
    Samples out = noise(noiseOf(K::BandPass, 3000, 3000, 1.2, 0.05, 0.0005, 0.01, 201));
    put(out, tone(toneOf(Wave::Triangle, 180, 140, 0.1, 0.25, 0.06)), 0.005, 0.8);
    return out;
}

Samples star() {
    Samples out = bell(midiToHz(C6), 0.5, 0.9);
    put(out, bell(midiToHz(G6), 0.45, 0.9), 0.05, 0.7);
    return out;
}

Samples tick() {
    ToneShape shape = toneOf(Wave::Square, 1800, 1800, 0, 0.05, 0.006);
    // A square wave at 1800 Hz has its next harmonic at 5400 Hz, so this cutoff keeps the
    // fundamental and dulls the buzz above it.
    shape.cutoff = 4000;
    return tone(shape);
}

Samples torch() {
    Samples out = noise(noiseOf(K::LowPass, 2000, 600, 0.7, 0.4, 0.03, 0.12, 231));
    Noise when(232);
    for (int i = 0; i < 6; ++i) {
        put(out, noise(noiseOf(K::HighPass, 4000, 4000, 0.7, 0.01, 0.0005, 0.002, 233 + i)), when.uniform() * 0.3, 0.5);
    }
    return out;
}

}  // namespace

// Pairs each output name with a length class, a level in dB and the function that builds the
// sound. The table is built on the first call and lives until the program ends, so callers may
// keep the reference. The highest level used, -3.0, equals kPeakCeilingDb.
const std::vector<EffectRecipe>& pieceRecipes() {
    using L = EffectLength;
    static const std::vector<EffectRecipe> table = {
        {"music/Break-BigStar.mp3", L::Long, -3.0, bigStar},
        {"music/Break-Block.mp3", L::Short, -4.0, pop},
        {"music/Break-Bomb.mp3", L::Long, -3.0, bomb},
        {"music/Break-BookBox.mp3", L::Short, -5.0, bookBox},
        {"music/Break-Box.mp3", L::Short, -4.0, box},
        {"music/Break-Bubble.mp3", L::Short, -5.0, bubble},
        {"music/Break-Crown.mp3", L::Short, -5.0, crown},
        {"music/Break-FindTile.mp3", L::Short, -5.0, findTile},
        {"music/Break-GoldBox.mp3", L::Short, -4.0, goldBox},
        {"music/Break-Ice.mp3", L::Short, -5.0, ice},
        {"music/Break-Jar.mp3", L::Short, -4.0, jar},
        {"music/Break-KeyBag.mp3", L::Short, -5.0, keyBag},
        {"music/Break-Lava.mp3", L::Short, -4.0, lava},
        {"music/Break-Line.mp3", L::Short, -3.0, line},
        {"music/Break-Line3.mp3", L::Long, -3.0, lineCross},
        {"music/Break-MBox.mp3", L::Short, -4.0, ironBox},
        {"music/Break-OpenableBox.mp3", L::Short, -5.0, openable},
        {"music/Break-Orb.mp3", L::Short, -5.0, orb},
        {"music/Break-Poison.mp3", L::Short, -4.0, poison},
        {"music/Break-Reverse.mp3", L::Short, -5.0, reverse},
        {"music/Break-Rope.mp3", L::Short, -4.0, rope},
        {"music/Break-Star.mp3", L::Short, -4.0, star},
        {"music/Break-TimeBomb.mp3", L::Short, -9.0, tick},
        {"music/Break-Torch.mp3", L::Short, -4.0, torch},
    };
    return table;
}

}  // namespace sound::detail
