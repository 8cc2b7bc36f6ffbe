#include "engine/core/SmallBlockPool.h"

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

namespace small_blocks {

thread_local constinit ThreadLists tLists;

namespace {

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

// Returns the thread's free blocks to the heap when the thread ends (for the main thread: at
// exit, before static objects die); blocks freed after that go straight to the heap.
struct ListsCleanup {
    ~ListsCleanup() {
        ThreadLists& lists = tLists;
        for (std::size_t c = 0; c < kClassCount; ++c) {
            while (FreeBlock* block = lists.heads[c]) {
                lists.heads[c] = block->next;
                heapFree(block, (c + 1) * kGranule);
            }
            lists.counts[c] = 0;
        }
        lists.state = ListsState::Gone;
    }
};

}  // namespace

void* allocateSlow(std::size_t size) {
    if (size > kLargestPooled) return heapBlock(size);
    const std::size_t c = classOf(size);
    ThreadLists& lists = tLists;
    // Only a request of 0 bytes reaches here with a block waiting (the inline path leaves it out).
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.counts[c];
        return block;
    }
    return heapBlock((c + 1) * kGranule);
}

void freeSlow(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled) {
        heapFree(block, size);
        return;
    }
    const std::size_t c = classOf(size);
    ThreadLists& lists = tLists;
    if (lists.state == ListsState::Gone) {
        heapFree(block, (c + 1) * kGranule);
        return;
    }
    if (lists.state == ListsState::Unused) {
        // The first block kept on this thread: its lists must be emptied when the thread ends.
        static thread_local ListsCleanup cleanup;
        (void)cleanup;
        lists.state = ListsState::InUse;
    }
    if (lists.counts[c] >= kMaxFreeBlocks[c]) {
        heapFree(block, (c + 1) * kGranule);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.counts[c];
}

}  // namespace small_blocks

#endif

}  // namespace sugar
