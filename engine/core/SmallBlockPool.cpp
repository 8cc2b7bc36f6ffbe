#include "engine/core/SmallBlockPool.h"

#include <array>
#include <cstdint>
#include <new>

namespace sugar {

namespace {

// The heap's own blocks are aligned for any object (16 bytes), as every pooled size class is.
void* heapBlock(std::size_t size) { return ::operator new(size); }
// The unsized delete: clang declares the sized one only with -fsized-deallocation.
void heapFree(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

void* allocateSmallBlock(std::size_t size) { return heapBlock(size == 0 ? 1 : size); }
void freeSmallBlock(void* block, std::size_t size) noexcept {
    if (block) heapFree(block, size == 0 ? 1 : size);
}

#else

namespace {

// Blocks are kept in classes of 16 bytes up to 512 bytes; larger ones go to the heap directly,
// they are rare (a big layout node). Each class keeps at most kMaxFreeBytesPerClass of free
// blocks (16384 of the smallest, 512 of the largest), so a thread holds at most 8 MB however
// large a burst of effects was: what goes beyond returns to the heap. A move of the busiest
// levels keeps a few thousand small objects alive at once, well within that.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = 32;
constexpr std::size_t kLargestPooled = kGranule * kClassCount;
constexpr std::size_t kMaxFreeBytesPerClass = 256 * 1024;

// The most free blocks each class keeps, worked out once: freeing a block is on the path of
// every action and effect node that dies, and a division there would cost more than the rest.
constexpr auto kMaxFreeBlocks = [] {
    std::array<std::uint32_t, kClassCount> limits{};
    for (std::size_t c = 0; c < kClassCount; ++c) {
        limits[c] = static_cast<std::uint32_t>(kMaxFreeBytesPerClass / ((c + 1) * kGranule));
    }
    return limits;
}();

struct FreeBlock {
    FreeBlock* next;
};

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

struct FreeLists {
    FreeBlock* heads[kClassCount] = {};
    std::uint32_t counts[kClassCount] = {};
    ~FreeLists();
};

// Set when the thread's lists are gone (thread exit, or static destruction of the main
// thread): blocks freed after that go straight back to the heap.
thread_local bool tListsGone = false;
thread_local FreeLists tLists;

FreeLists::~FreeLists() {
    for (std::size_t c = 0; c < kClassCount; ++c) {
        while (FreeBlock* block = heads[c]) {
            heads[c] = block->next;
            heapFree(block, (c + 1) * kGranule);
        }
        counts[c] = 0;
    }
    tListsGone = true;
}

}  // namespace

void* allocateSmallBlock(std::size_t size) {
    if (size > kLargestPooled) return heapBlock(size);
    const std::size_t c = classOf(size);
    if (tListsGone) return heapBlock((c + 1) * kGranule);
    FreeLists& lists = tLists;
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.counts[c];
        return block;
    }
    return heapBlock((c + 1) * kGranule);
}

void freeSmallBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled) {
        heapFree(block, size);
        return;
    }
    const std::size_t c = classOf(size);
    if (tListsGone) {
        heapFree(block, (c + 1) * kGranule);
        return;
    }
    FreeLists& lists = tLists;
    if (lists.counts[c] >= kMaxFreeBlocks[c]) {
        heapFree(block, (c + 1) * kGranule);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.counts[c];
}

#endif

}  // namespace sugar
