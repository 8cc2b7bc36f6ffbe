// The address table behind the action manager's index and the paused sets: after any mix of
// inserts, overwrites and erases it answers exactly as a standard map would, also when many keys
// crowd into the same run of slots, and the null address is a key of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/PointerMap.h"
#include "engine/core/PointerSet.h"

namespace {

using sugar::PointerMap;

// Addresses of the test's own array: nearby objects, as nodes from one pool would be.
struct Keys {
    std::vector<long> storage = std::vector<long>(4096);
    const long* at(std::size_t i) const { return storage.data() + i; }
};

void expectSame(const PointerMap<long, int>& map, const std::unordered_map<const long*, int>& model, const Keys& keys,
                std::size_t keyCount) {
    ASSERT_EQ(map.size(), model.size());
    for (std::size_t k = 0; k < keyCount; ++k) {
        const auto it = model.find(keys.at(k));
        const int* found = map.find(keys.at(k));
        if (it == model.end()) {
            ASSERT_EQ(found, nullptr) << "key " << k;
        } else {
            ASSERT_NE(found, nullptr) << "key " << k;
            ASSERT_EQ(*found, it->second) << "key " << k;
        }
    }
}

TEST(PointerMap, AnswersAsAStandardMapThroughRandomInsertsAndErases) {
    Keys keys;
    for (std::size_t keyCount : {8u, 300u, 4096u}) {
        PointerMap<long, int> map;
        std::unordered_map<const long*, int> model;
        std::mt19937 random(static_cast<unsigned>(keyCount));
        for (int op = 0; op < 20000; ++op) {
            const std::size_t k = random() % keyCount;
            const int value = static_cast<int>(random() % 1000);
            if (random() % 3 == 0) {
                EXPECT_EQ(map.erase(keys.at(k)), model.erase(keys.at(k)) == 1) << "op " << op;
            } else {
                map.insertOrAssign(keys.at(k), value);
                model[keys.at(k)] = value;
            }
            if (op % 997 == 0) expectSame(map, model, keys, keyCount);
        }
        expectSame(map, model, keys, keyCount);
        // Emptying it key by key leaves nothing behind, and it fills again as before.
        for (std::size_t k = 0; k < keyCount; ++k) map.erase(keys.at(k));
        EXPECT_TRUE(map.empty());
        model.clear();
        expectSame(map, model, keys, keyCount);
        for (std::size_t k = 0; k < keyCount; k += 2) {
            map.insertOrAssign(keys.at(k), static_cast<int>(k));
            model[keys.at(k)] = static_cast<int>(k);
        }
        expectSame(map, model, keys, keyCount);
    }
}

// Addresses a large power of two apart differ only in high bits: a table that hashed by the low
// bits alone would pile them all into one run. Erasing from the middle of a crowded run must
// keep every key behind the gap reachable.
TEST(PointerMap, KeysThatCrowdOneRunStayReachableWhenOthersLeave) {
    PointerMap<void, int> map;
    std::vector<const void*> keys;
    for (std::uintptr_t i = 1; i <= 200; ++i) keys.push_back(reinterpret_cast<const void*>(i << 20));
    for (std::size_t i = 0; i < keys.size(); ++i) map.insertOrAssign(keys[i], static_cast<int>(i));
    for (std::size_t i = 0; i < keys.size(); i += 3) EXPECT_TRUE(map.erase(keys[i]));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int* found = map.find(keys[i]);
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << i;
            EXPECT_FALSE(map.erase(keys[i])) << "erased twice: " << i;
        } else {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, static_cast<int>(i));
        }
    }
    EXPECT_EQ(map.size(), keys.size() - (keys.size() + 2) / 3);
}

TEST(PointerMap, TheNullAddressIsAKeyOfItsOwnAndClearForgetsEverything) {
    PointerMap<long, int> map;
    long a = 0;
    EXPECT_EQ(map.find(nullptr), nullptr);
    map.insertOrAssign(nullptr, 5);
    map.insertOrAssign(&a, 6);
    ASSERT_NE(map.find(nullptr), nullptr);
    EXPECT_EQ(*map.find(nullptr), 5);
    EXPECT_EQ(map.size(), 2u);
    map.insertOrAssign(nullptr, 7);
    EXPECT_EQ(*map.find(nullptr), 7) << "overwritten, not added";
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.erase(nullptr));
    EXPECT_FALSE(map.erase(nullptr));
    EXPECT_EQ(*map.find(&a), 6);
    map.insertOrAssign(nullptr, 1);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(nullptr), nullptr);
    EXPECT_EQ(map.find(&a), nullptr);
    map.insertOrAssign(&a, 9);
    EXPECT_EQ(*map.find(&a), 9);
}

TEST(PointerSet, ContainsExactlyWhatWasInsertedAndNotErased) {
    sugar::PointerSet<int> set;
    std::vector<int> objects(500);
    for (int& o : objects) set.insert(&o);
    set.insert(&objects[0]);  // twice: still one member
    EXPECT_EQ(set.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); i += 2) set.erase(&objects[i]);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(set.contains(&objects[i]), i % 2 == 1) << i;
    EXPECT_FALSE(set.contains(nullptr));
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(&objects[1]));
}

}  // namespace
