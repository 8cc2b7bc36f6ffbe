// Recycled memory for the engine's small objects that come and go every frame (actions, effect
// nodes, their action lists): a freed block waits in a list of its size for the next object of
// that size instead of going back to the heap. Each thread keeps its own lists, so no lock is
// taken; a block may be freed by another thread than the one that took it. Under the address
// sanitizer every block comes from the heap, so that a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace sugar {

// A block of at least `size` bytes, aligned as operator new aligns (16 bytes).
void* allocateSmallBlock(std::size_t size);
// Gives back a block from allocateSmallBlock with the same size; null is ignored.
void freeSmallBlock(void* block, std::size_t size) noexcept;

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
