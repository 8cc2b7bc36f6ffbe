// The shared random engine is reproducible from its seed and keeps its helpers in range.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace sugar;

namespace {

// Reseeds the shared engine before drawing from it, to show that the seed alone fixes the sequence
// and that the integer and float helpers keep to their bounds.
std::vector<int> draw(std::uint32_t seed) {
    seedRandom(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(randomInt(-3, 3));
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Random, HelpersStayInRange) {
    seedRandom(1);
    bool sawLow = false, sawHigh = false;
    // With seven possible values, 2000 draws are ample to meet both -3 and 3, and the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int v = randomInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        sawLow |= v == -3;
        sawHigh |= v == 3;
        const float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends are reachable";
    EXPECT_EQ(randomInt(5, 2), 5) << "an empty range answers its low end";
}

}  // namespace
