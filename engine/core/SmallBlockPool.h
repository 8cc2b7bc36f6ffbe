// Recycled memory for the engine's small objects that come and go every frame (actions, effect
// nodes, their action lists): a freed block waits in a list of its size for the next object of
// that size instead of going back to the heap. Each thread keeps its own lists, so no lock is
// taken; a block may be freed by another thread than the one that took it. Under the address
// sanitizer every block comes from the heap, so that a use after free is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace sugar {

#if defined(__SANITIZE_ADDRESS__)

// A block of at least `size` bytes, aligned as operator new aligns (16 bytes).
void* allocateSmallBlock(std::size_t size);
// Gives back a block from allocateSmallBlock with the same size; null is ignored.
void freeSmallBlock(void* block, std::size_t size) noexcept;

#else

namespace small_blocks {

// Blocks are kept in classes of 16 bytes up to 512 bytes; larger ones go to the heap directly,
// they are rare (a big layout node). Each class keeps at most kMaxFreeBytesPerClass of free
// blocks (16384 of the smallest, 512 of the largest), so a thread holds at most 8 MB however
// large a burst of effects was: what goes beyond returns to the heap. A move of the busiest
// levels keeps a few thousand small objects alive at once, well within that.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = 32;
constexpr std::size_t kLargestPooled = kGranule * kClassCount;
constexpr std::size_t kMaxFreeBytesPerClass = 256 * 1024;
// The most free blocks of each class, worked out once rather than divided on every free.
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

enum class ListsState : std::uint8_t {
    Unused,  // nothing freed on this thread yet: its clean-up at thread exit is not set up
    InUse,
    Gone,    // the thread is ending: blocks go straight back to the heap
};

// One thread's lists. Plain data with a constant start, so that the inline paths below reach
// it directly; the clean-up at thread exit is set up by the first free (see SmallBlockPool.cpp).
struct ThreadLists {
    FreeBlock* heads[kClassCount] = {};
    std::uint32_t counts[kClassCount] = {};
    ListsState state = ListsState::Unused;
};
extern thread_local constinit ThreadLists tLists;

// The rare cases: sizes outside the classes, an empty list, a full list, a thread setting up or
// ending. They behave exactly like the inline paths would for everything else.
void* allocateSlow(std::size_t size);
void freeSlow(void* block, std::size_t size) noexcept;

}  // namespace small_blocks

// A block of at least `size` bytes, aligned as operator new aligns (16 bytes). Inline: every
// action and effect node comes here, and the usual case is taking the head of a list.
inline void* allocateSmallBlock(std::size_t size) {
    using namespace small_blocks;
    if (size - 1 < kLargestPooled) {  // 1 to 512 bytes (0 wraps round to the slow path)
        ThreadLists& lists = tLists;
        const std::size_t c = (size - 1) / kGranule;
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            --lists.counts[c];
            return block;
        }
    }
    return allocateSlow(size);
}

// Gives back a block from allocateSmallBlock with the same size; null is ignored.
inline void freeSmallBlock(void* block, std::size_t size) noexcept {
    using namespace small_blocks;
    if (block && size - 1 < kLargestPooled) {
        ThreadLists& lists = tLists;
        const std::size_t c = (size - 1) / kGranule;
        if (lists.state == ListsState::InUse && lists.counts[c] < kMaxFreeBlocks[c]) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = lists.heads[c];
            lists.heads[c] = free;
            ++lists.counts[c];
            return;
        }
    }
    freeSlow(block, size);
}

#endif

// Standard allocator over the small-block lists, for containers that live and die with actions.
template <class T>
struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() noexcept = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocateSmallBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeSmallBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace sugar
