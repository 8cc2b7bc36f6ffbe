// pro::Math: the game's random numbers, the weighted pick, the exchange sort whose order among equal
// values is part of the game's behaviour, and angle helpers for directions on screen.
// Angles are in degrees, measured clockwise from the positive y axis ("up").
// Every draw comes from the generator of the attempt running on the calling thread (a
// pro::Random, the C library generator's algorithm), so a run is reproducible from its seed
// and attempts on different threads never share a sequence.
#pragma once

#include "engine/core/Vec2.h"
#include "pro/Random.h"

namespace pro {

class Math {
public:
    static constexpr float PI = 3.1415927f;

    // The generator this thread draws from: the one an attempt made current with useGenerator,
    // else the thread's own (seeded 1 until seed() or randomize() is called).
    static Random& generator();
    // Makes `generator` (owned by the caller, who clears it again before it goes; null for the
    // thread's own) the one this thread draws from, and returns the one it replaces.
    static Random* useGenerator(Random* generator);
    // Seeds the generator this thread draws from.
    static void seed(unsigned seed);
    // Seeds the generator this thread draws from with the current time in seconds.
    static void randomize();

    // True when the generator's next value is even.
    static bool random();
    // 0 for n <= 0, else next value modulo n (0..n-1).
    static int random(int n);
    // a when a >= b, else a + next value modulo (b - a): a..b-1.
    static int random(int a, int b);
    // a + (b - a) * k / 4095 with k = next value modulo 4096: 4096 steps, both ends included.
    static float random(float a, float b);
    // Weighted pick of an index 0..count-1: r = next value modulo the sum of the weights (0 when
    // the sum is not positive), then the first index at which r minus the weights so far turns
    // negative; count - 1 when the loop reaches it, 0 when count <= 1 or weights is null.
    static int random(int count, const int* weights);

    // Index of the smallest value among those the predicate accepts (ties keep the lower index),
    // -1 when none qualifies.
    template <class Predicate>
    static int getMinIndex(const float* values, int count, Predicate predicate) {
        int best = -1;
        for (int i = 0; values != nullptr && i < count; ++i) {
            if (!predicate(values[i])) continue;
            if (best < 0 || values[i] < values[best]) best = i;
        }
        return best;
    }

    // Index of the largest value (ties keep the lower index), -1 when count <= 0.
    static int getMaxIndex(const int* values, int count);

    // Exchange sort of values in place: for every i and every j > i, values[i] and values[j]
    // swap when out of order (largest first when ascending is false). `order` (count slots, may
    // be null) starts as 0..count-1 and mirrors every swap, so order[k] is the index the value
    // now at k had before.
    static void sort(int* values, int count, int* order, bool ascending);
    // The largest-first sort above, stopped after the pass that brings the first value below
    // `atLeast` to the front: the entries before it, and it, are exactly those of the full sort
    // (each pass of the exchange sort fixes one more entry and never touches the ones before);
    // the entries after it are left in no particular order. Returns how many entries are at
    // least `atLeast`. Callers that read only the ranked prefix save the passes over the rest.
    static int sortLargestPrefix(int* values, int count, int* order, int atLeast);

    // Angle of vector v clockwise from up: atan2(v.x, v.y) in degrees.
    static float getRotation(const sugar::Vec2& v);
    // getRotation(b - a): the direction from a to b.
    static float getRotation(const sugar::Vec2& a, const sugar::Vec2& b);
    // The unit vector of a clockwise-from-up angle in degrees: (sin angle, cos angle), computed
    // as the cosine and sine of (90 - angle).
    static sugar::Vec2 getVector(float angleDegrees);
};

}  // namespace pro
