// The recycled small blocks behind the engine's objects: blocks alive at the same time never
// overlap whatever their sizes, a block freed on another thread is usable again, and containers
// over the pool keep their contents through growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/SmallBlockPool.h"

namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
};

// Fills every block with its own byte and checks all of them afterwards: two live blocks that
// shared memory would overwrite each other.
TEST(SmallBlockPool, LiveBlocksOfEverySizeKeepTheirOwnBytes) {
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 48u, 100u, 511u, 512u, 513u, 4000u}) {
            auto* bytes = static_cast<unsigned char*>(sugar::allocateSmallBlock(size));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 16, 0u) << size;
            std::memset(bytes, static_cast<int>(blocks.size() & 0xFF), size);
            blocks.push_back({bytes, size});
        }
        // Free every other block and take new ones of the same sizes: recycled blocks must not
        // land on a block still alive.
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            sugar::freeSmallBlock(blocks[i].bytes, blocks[i].size);
            blocks[i].bytes = static_cast<unsigned char*>(sugar::allocateSmallBlock(blocks[i].size));
            std::memset(blocks[i].bytes, static_cast<int>(i & 0xFF), blocks[i].size);
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t b = 0; b < blocks[i].size; ++b) {
            ASSERT_EQ(blocks[i].bytes[b], static_cast<unsigned char>(i & 0xFF)) << "block " << i << " byte " << b;
        }
    }
    for (const Block& block : blocks) sugar::freeSmallBlock(block.bytes, block.size);
    sugar::freeSmallBlock(nullptr, 32);
}

TEST(SmallBlockPool, BlocksFreedOnAnotherThreadAreUsableThere) {
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(sugar::allocateSmallBlock(64));
    std::thread other([&blocks] {
        for (void* block : blocks) sugar::freeSmallBlock(block, 64);
        // The other thread's lists now hold them; taking them again there must work.
        std::vector<void*> again;
        for (int i = 0; i < 100; ++i) {
            again.push_back(sugar::allocateSmallBlock(64));
            std::memset(again.back(), i, 64);
        }
        for (void* block : again) sugar::freeSmallBlock(block, 64);
    });
    other.join();
    void* after = sugar::allocateSmallBlock(64);
    std::memset(after, 1, 64);
    sugar::freeSmallBlock(after, 64);
}

// More blocks of one size than a list keeps: the surplus goes back to the heap, and none of the
// blocks taken again afterwards, from the list or the heap, is handed out twice.
TEST(SmallBlockPool, BlocksBeyondWhatAListKeepsAreNeverHandedOutTwice) {
    for (std::size_t size : {16u, 24u, 512u}) {
        std::vector<void*> blocks;
        for (int i = 0; i < 20000; ++i) blocks.push_back(sugar::allocateSmallBlock(size));
        for (void* block : blocks) sugar::freeSmallBlock(block, size);
        std::vector<void*> again;
        for (int i = 0; i < 20000; ++i) {
            again.push_back(sugar::allocateSmallBlock(size));
            std::memset(again.back(), i & 0xFF, size);
        }
        std::vector<void*> sorted = again;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << size;
        for (std::size_t i = 0; i < again.size(); ++i) {
            const auto* bytes = static_cast<const unsigned char*>(again[i]);
            ASSERT_EQ(bytes[0], static_cast<unsigned char>(i & 0xFF)) << size;
            ASSERT_EQ(bytes[size - 1], static_cast<unsigned char>(i & 0xFF)) << size;
        }
        for (void* block : again) sugar::freeSmallBlock(block, size);
    }
}

// A thread that only frees (its lists were never used before) keeps the blocks and hands them
// out again; blocks of zero bytes take part like any other.
TEST(SmallBlockPool, AThreadThatStartsByFreeingKeepsAndReusesTheBlocks) {
    std::vector<void*> blocks;
    for (int i = 0; i < 50; ++i) blocks.push_back(sugar::allocateSmallBlock(i % 2 == 0 ? 0 : 16));
    std::thread other([&blocks] {
        for (std::size_t i = 0; i < blocks.size(); ++i) sugar::freeSmallBlock(blocks[i], i % 2 == 0 ? 0 : 16);
        std::vector<void*> again;
        for (int i = 0; i < 50; ++i) again.push_back(sugar::allocateSmallBlock(i % 2 == 0 ? 16 : 0));
        std::vector<void*> sorted = again;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (std::size_t i = 0; i < again.size(); i += 2) std::memset(again[i], 7, 16);
        for (std::size_t i = 0; i < again.size(); ++i) sugar::freeSmallBlock(again[i], i % 2 == 0 ? 16 : 0);
    });
    other.join();
}

TEST(SmallBlockPool, ActionListsKeepTheirActionsThroughGrowth) {
    sugar::ActionList list;
    std::vector<sugar::FiniteTimeAction*> expected;
    for (int i = 0; i < 200; ++i) {
        sugar::RefPtr<sugar::DelayTime> delay = sugar::DelayTime::create(static_cast<float>(i));
        expected.push_back(delay.get());
        list.push_back(delay);
    }
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].get(), expected[i]);
        EXPECT_FLOAT_EQ(list[i]->getDuration(), static_cast<float>(i));
    }
    sugar::RefPtr<sugar::Sequence> sequence = sugar::Sequence::createWithList(list);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 199.0f * 200.0f / 2.0f);
}

}  // namespace
