// The flat address tables of the scheduler and the action manager: long random runs of inserts,
// erases and lookups agree with the standard containers at every step, with addresses packed
// close together (long probe runs that wrap around the end of the table) and the null address.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/PointerSet.h"

namespace {

using sugar::PointerCounts;
using sugar::PointerSet;

// Addresses `stride` bytes apart from one base, and null.
std::vector<const int*> addresses(std::size_t count, std::size_t stride) {
    static std::vector<char> block(1 << 20);
    std::vector<const int*> result{nullptr};
    for (std::size_t i = 0; i < count; ++i) result.push_back(reinterpret_cast<const int*>(block.data() + i * stride));
    return result;
}

TEST(PointerSetTest, AgreesWithAStandardSetThroughLongRandomRuns) {
    for (std::size_t stride : {1u, 8u, 16u, 64u, 4096u / 8u}) {
        for (std::size_t keys : {3u, 40u, 700u}) {
            const std::vector<const int*> pool = addresses(keys, stride);
            std::mt19937 rng(static_cast<unsigned>(stride * 1000 + keys));
            PointerSet<int> set;
            std::unordered_set<const int*> reference;
            for (int step = 0; step < 20000; ++step) {
                const int* p = pool[rng() % pool.size()];
                switch (rng() % 7) {
                case 0:
                case 1:
                case 2: set.insert(p); reference.insert(p); break;
                case 3:
                case 4: set.erase(p); reference.erase(p); break;
                case 5:
                    // Whole sweeps now and then: every key gone, then back, the table stays whole.
                    if (rng() % 50 == 0) {
                        set.clear();
                        reference.clear();
                    }
                    break;
                default: break;
                }
                ASSERT_EQ(set.size(), reference.size()) << "stride " << stride << " keys " << keys << " step " << step;
                ASSERT_EQ(set.empty(), reference.empty());
                const int* q = pool[rng() % pool.size()];
                ASSERT_EQ(set.contains(q), reference.count(q) != 0) << "stride " << stride << " step " << step;
            }
            // In the end every key answers as the reference does.
            for (const int* p : pool) EXPECT_EQ(set.contains(p), reference.count(p) != 0);
        }
    }
}

TEST(PointerSetTest, EveryKeyStaysFoundWhileOthersAreErasedAroundIt) {
    // Fill well past several growths, then erase every other key: the rest must all still be
    // found (an erase that broke a probe run would hide keys behind it), and the erased not.
    const std::vector<const int*> pool = addresses(5000, 8);
    PointerSet<int> set;
    for (const int* p : pool) set.insert(p);
    ASSERT_EQ(set.size(), pool.size());
    for (std::size_t i = 0; i < pool.size(); i += 2) set.erase(pool[i]);
    for (std::size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(set.contains(pool[i]), i % 2 == 1) << i;
    EXPECT_EQ(set.size(), pool.size() / 2);
    // Inserting twice keeps one; erasing what is not there changes nothing.
    set.insert(pool[1]);
    set.erase(pool[0]);
    EXPECT_EQ(set.size(), pool.size() / 2);
}

TEST(PointerSetTest, CountsAgreeWithAStandardMapAndForgetAtZero) {
    const std::vector<const int*> pool = addresses(300, 16);
    std::mt19937 rng(5);
    PointerCounts<int> counts;
    std::unordered_map<const int*, unsigned> reference;
    for (int step = 0; step < 30000; ++step) {
        const int* p = pool[rng() % pool.size()];
        if (rng() % 2 == 0) {
            counts.add(p);
            ++reference[p];
        } else {
            counts.drop(p);
            auto it = reference.find(p);
            if (it != reference.end() && --it->second == 0) reference.erase(it);
        }
        ASSERT_EQ(counts.size(), reference.size()) << step;
        const int* q = pool[rng() % pool.size()];
        const auto it = reference.find(q);
        ASSERT_EQ(counts.count(q), it == reference.end() ? 0u : it->second) << step;
    }
    // Dropping a key without a count leaves it at 0 and the table as it was.
    const std::size_t before = counts.size();
    for (const int* p : pool) {
        if (counts.count(p) == 0) counts.drop(p);
    }
    EXPECT_EQ(counts.size(), before);
}

}  // namespace
