// pro::Math draws from its generator, which gives the C library generator's sequence, in a fixed
// way, so a seeded run is reproducible: each test replays the C library generator with the same
// seed and derives what the call must answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pro/Math.h"
#include "pro/Random.h"

namespace {

// The next raw values of the C generator after seeding it with `seed`.
std::vector<int> rawDraws(unsigned seed, int n) {
    std::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(std::rand());
    return values;
}

}  // namespace

TEST(MathRandomTest, IntegerDrawsUseTheNextValueModuloTheSpan) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        const std::vector<int> raw = rawDraws(seed, 4);
        pro::Math::seed(seed);
        EXPECT_EQ(pro::Math::random(10), raw[0] % 10);
        EXPECT_EQ(pro::Math::random(3, 8), 3 + raw[1] % 5);
        EXPECT_EQ(pro::Math::random(), raw[2] % 2 == 0);
        EXPECT_FLOAT_EQ(pro::Math::random(1.0f, 4.0f), 1.0f + 3.0f * static_cast<float>(raw[3] % 4096) / 4095.0f);
    }
}

TEST(MathRandomTest, EmptyRangesAnswerWithoutDrawing) {
    const std::vector<int> raw = rawDraws(99, 1);
    pro::Math::seed(99);
    EXPECT_EQ(pro::Math::random(5, 5), 5);
    EXPECT_EQ(pro::Math::random(7, 3), 7);
    EXPECT_EQ(pro::Math::random(0), 0);
    EXPECT_EQ(pro::Math::random(-4), 0);
    EXPECT_EQ(pro::Math::random(1000), raw[0] % 1000) << "the refusals above consumed no value";
}

TEST(MathRandomTest, WideIntegerRangeDoesNotOverflow) {
    pro::Math::seed(5);
    for (int i = 0; i < 100; ++i) {
        const int v = pro::Math::random(-2000000000, 2000000000);
        EXPECT_GE(v, -2000000000);
        EXPECT_LT(v, 2000000000);
    }
}

TEST(MathRandomTest, FloatRangeIncludesTheUpperEnd) {
    // Find a seed whose first value is 4095 modulo 4096: the draw must then be exactly b.
    unsigned seed = 1;
    while (rawDraws(seed, 1)[0] % 4096 != 4095) ++seed;
    pro::Math::seed(seed);
    EXPECT_EQ(pro::Math::random(2.0f, 6.0f), 6.0f);
}

TEST(MathRandomTest, WeightedPickWalksTheWeightsInOrder) {
    const int weights[] = {0, 5, 0, 3};
    for (unsigned seed = 1; seed < 60; ++seed) {
        const int r = rawDraws(seed, 1)[0] % 8;
        pro::Math::seed(seed);
        EXPECT_EQ(pro::Math::random(4, weights), r < 5 ? 1 : 3) << "seed " << seed;
    }
}

TEST(MathRandomTest, WeightedPickEdgeCases) {
    const int zeros[] = {0, 0, 0};
    EXPECT_EQ(pro::Math::random(3, zeros), 2) << "r stays 0 and never turns negative: the last index";
    const int one[] = {7};
    EXPECT_EQ(pro::Math::random(1, one), 0);
    EXPECT_EQ(pro::Math::random(0, one), 0);
    EXPECT_EQ(pro::Math::random(3, nullptr), 0);
    const int negative[] = {-5, -5};
    EXPECT_EQ(pro::Math::random(2, negative), 1) << "a non-positive sum draws nothing";
}

TEST(MathTest, MinAndMaxIndexKeepTheLowerIndexOnTies) {
    const int ints[] = {3, 9, 1, 9};
    EXPECT_EQ(pro::Math::getMaxIndex(ints, 4), 1);
    EXPECT_EQ(pro::Math::getMaxIndex(ints, 0), -1);
    EXPECT_EQ(pro::Math::getMaxIndex(nullptr, 3), -1);

    const float floats[] = {4.0f, 2.0f, 7.0f, 2.0f, -1.0f};
    EXPECT_EQ(pro::Math::getMinIndex(floats, 5, [](float) { return true; }), 4);
    EXPECT_EQ(pro::Math::getMinIndex(floats, 5, [](float v) { return v > 0.0f; }), 1);
    EXPECT_EQ(pro::Math::getMinIndex(floats, 5, [](float) { return false; }), -1);
}

TEST(MathTest, ExchangeSortMirrorsEverySwapInTheOrder) {
    // Descending exchange sort of [1, 3, 3, 2]: i=0 swaps with j=1 ([3,1,3,2], order [1,0,2,3]);
    // i=1 swaps with j=2 ([3,3,1,2], [1,2,0,3]); i=2 swaps with j=3 ([3,3,2,1], [1,2,3,0]).
    int values[] = {1, 3, 3, 2};
    int order[4] = {};
    pro::Math::sort(values, 4, order, false);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{3, 3, 2, 1}));
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{1, 2, 3, 0}));

    // The exchange sort is not stable: equal values can change their relative order.
    int equalFirst[] = {2, 2, 1};
    int order2[3] = {};
    pro::Math::sort(equalFirst, 3, order2, true);
    EXPECT_EQ(std::vector<int>(equalFirst, equalFirst + 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(std::vector<int>(order2, order2 + 3), (std::vector<int>{2, 1, 0}));

    int noOrder[] = {5, 4};
    pro::Math::sort(noOrder, 2, nullptr, true);
    EXPECT_EQ(noOrder[0], 4);
}

// The stopped sort ranks the prefix exactly as the full one: the same values and the same
// original indices up to and including the first entry below the bound, on tables full of ties
// (swap rankings are mostly -1, 0 and a few small values).
TEST(MathTest, PrefixSortRanksThePrefixAsTheFullSort) {
    struct Case {
        std::vector<int> values;
        int atLeast;
        int ranked;  // entries at least atLeast
    };
    const Case cases[] = {
        {{1, 3, 3, 2}, 1, 4},
        {{-1, 0, 2, -1, 2, 0, 3, -1, 1}, 1, 4},
        {{0, 0, 0}, 1, 0},
        {{-1, -1, 5}, 1, 1},
        {{}, 1, 0},
        {{4, 4, 4, 4}, 5, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> full = c.values;
        std::vector<int> fullOrder(full.size());
        pro::Math::sort(full.data(), static_cast<int>(full.size()), fullOrder.data(), false);
        std::vector<int> prefix = c.values;
        std::vector<int> prefixOrder(prefix.size());
        const int ranked =
            pro::Math::sortLargestPrefix(prefix.data(), static_cast<int>(prefix.size()), prefixOrder.data(), c.atLeast);
        EXPECT_EQ(ranked, c.ranked);
        const std::size_t compared = std::min(prefix.size(), static_cast<std::size_t>(ranked) + 1);
        for (std::size_t k = 0; k < compared; ++k) {
            EXPECT_EQ(prefix[k], full[k]) << k;
            EXPECT_EQ(prefixOrder[k], fullOrder[k]) << k;
        }
    }
    // Long random tables with many ties, as the board's 270 swap slots are.
    pro::Random random(17);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> values(270);
        for (int& v : values) v = random.next() % 6 - 2;
        std::vector<int> full = values;
        std::vector<int> fullOrder(values.size());
        pro::Math::sort(full.data(), 270, fullOrder.data(), false);
        std::vector<int> prefixOrder(values.size());
        const int ranked = pro::Math::sortLargestPrefix(values.data(), 270, prefixOrder.data(), 1);
        ASSERT_LT(ranked, 270);
        EXPECT_LT(full[ranked], 1);
        for (int k = 0; k <= ranked; ++k) {
            ASSERT_EQ(prefixOrder[k], fullOrder[k]) << "round " << round << " entry " << k;
            ASSERT_EQ(values[k], full[k]) << "round " << round << " entry " << k;
        }
    }
}

// The stopped sort leaves the whole table as the same passes of the exchange sort would, at any
// length (blocks of entries are skipped, and tables over 1024 entries take the plain passes) and
// with long runs of rising values, where one pass exchanges many times.
TEST(MathTest, PrefixSortMatchesTheExchangePassesAtEveryLength) {
    // The exchange sort's passes written out, stopped as the prefix sort stops.
    const auto reference = [](std::vector<int>& values, std::vector<int>& order, int atLeast) {
        const int count = static_cast<int>(values.size());
        for (int i = 0; i < count; ++i) order[i] = i;
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (values[i] >= values[j]) continue;
                std::swap(values[i], values[j]);
                std::swap(order[i], order[j]);
            }
            if (values[i] < atLeast) return i;
        }
        return count;
    };
    pro::Random random(29);
    for (const int count : {1, 15, 16, 17, 33, 270, 1024, 1025, 1500}) {
        for (const int spread : {3, 8, 1000}) {
            std::vector<int> values(count);
            for (int k = 0; k < count; ++k) {
                // Every third table rises along its length, so that passes chain many exchanges.
                values[k] = spread == 8 ? k / 4 - random.next() % 3 : random.next() % spread - spread / 3;
            }
            std::vector<int> expected = values;
            std::vector<int> expectedOrder(count);
            const int expectedRanked = reference(expected, expectedOrder, 1);
            std::vector<int> order(count);
            const int ranked = pro::Math::sortLargestPrefix(values.data(), count, order.data(), 1);
            ASSERT_EQ(ranked, expectedRanked) << count << " entries, spread " << spread;
            ASSERT_EQ(values, expected) << count << " entries, spread " << spread;
            ASSERT_EQ(order, expectedOrder) << count << " entries, spread " << spread;
        }
    }
}

TEST(MathTest, RotationIsClockwiseFromUpInDegrees) {
    EXPECT_NEAR(pro::Math::getRotation(sugar::Vec2(0, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(pro::Math::getRotation(sugar::Vec2(1, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(pro::Math::getRotation(sugar::Vec2(-1, 0)), -90.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(pro::Math::getRotation(sugar::Vec2(0, -1))), 180.0f, 1e-4f);
    EXPECT_NEAR(pro::Math::getRotation(sugar::Vec2(10, 10), sugar::Vec2(13, 13)), 45.0f, 1e-4f);

    for (float angle : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f}) {
        const sugar::Vec2 v = pro::Math::getVector(angle);
        EXPECT_NEAR(v.length(), 1.0f, 1e-5f);
        EXPECT_NEAR(pro::Math::getRotation(v), angle, 1e-3f) << "getVector inverts getRotation";
    }
    const sugar::Vec2 right = pro::Math::getVector(90.0f);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
}
