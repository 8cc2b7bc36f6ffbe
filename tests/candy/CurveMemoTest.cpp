// The shared curve values of lockstep actions: always exactly the curve's value for the very
// progress asked, computed once per frame while the progress repeats, afresh when it changes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "candy/FlatActionParts.h"
#include "engine/core/Easing.h"

namespace {

int curveCalls = 0;

float countedSine(float t) {
    ++curveCalls;
    return sugar::easing::sineOut(t);
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The progress values a 1 s action sees over 60 frames of dt, summed as actions sum them.
std::vector<float> progressOf(float dt) {
    std::vector<float> ts;
    double elapsed = 0.0;
    for (int i = 0; i < 60; ++i) {
        elapsed += static_cast<double>(dt);
        ts.push_back(static_cast<float>(elapsed / 1.0));
    }
    return ts;
}

}  // namespace

TEST(CurveMemoTest, GivesTheCurveValueOnceComputedForRepeatedProgressAndFreshForNewProgress) {
    flat_action::CurveMemo<countedSine, 64> memo;
    curveCalls = 0;
    const std::vector<float> steady = progressOf(1.0f / 60.0f);
    // Ten labels in lockstep: the first computes, the others reuse, every value exact.
    for (int label = 0; label < 10; ++label) {
        for (unsigned f = 0; f < steady.size(); ++f) {
            ASSERT_EQ(bits(memo.at(f, steady[f])), bits(sugar::easing::sineOut(steady[f]))) << label << " " << f;
        }
    }
    EXPECT_EQ(curveCalls, 60);

    // Another frame time at the same frames: new values, never the remembered ones.
    const std::vector<float> jittered = progressOf(1.0f / 59.0f);
    curveCalls = 0;
    for (unsigned f = 0; f < jittered.size(); ++f) {
        ASSERT_EQ(bits(memo.at(f, jittered[f])), bits(sugar::easing::sineOut(jittered[f]))) << f;
    }
    EXPECT_EQ(curveCalls, 60);
    // Alternating between the two at one frame computes each time and stays exact.
    curveCalls = 0;
    for (int i = 0; i < 6; ++i) {
        const float t = i % 2 ? jittered[30] : steady[30];  // frame 30 holds the jittered value now
        ASSERT_EQ(bits(memo.at(30, t)), bits(sugar::easing::sineOut(t)));
    }
    EXPECT_EQ(curveCalls, 6);
}

TEST(CurveMemoTest, FramesPastTheTableAndNeighbouringBitsAreComputedNotReused) {
    flat_action::CurveMemo<countedSine, 4> memo;
    curveCalls = 0;
    EXPECT_EQ(bits(memo.at(4, 0.25f)), bits(sugar::easing::sineOut(0.25f)));
    EXPECT_EQ(bits(memo.at(4, 0.25f)), bits(sugar::easing::sineOut(0.25f)));
    EXPECT_EQ(curveCalls, 2);
    // A value one bit away from the remembered one is its own value.
    const float t = 0.5f;
    const float next = std::nextafter(t, 1.0f);
    EXPECT_EQ(bits(memo.at(1, t)), bits(sugar::easing::sineOut(t)));
    EXPECT_EQ(bits(memo.at(1, next)), bits(sugar::easing::sineOut(next)));
    EXPECT_EQ(bits(memo.at(1, t)), bits(sugar::easing::sineOut(t)));
    EXPECT_EQ(curveCalls, 5);
    // Frame 0 before anything was remembered: 0 is computed, not taken from the empty table.
    EXPECT_EQ(bits(memo.at(0, 0.0f)), bits(sugar::easing::sineOut(0.0f)));
    EXPECT_EQ(curveCalls, 6);
}
