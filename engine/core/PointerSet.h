// A set of addresses: the scheduler and the action manager keep their paused targets in it.
// Every node off the running scene is paused (the pools hold hundreds), and pieces and effects
// enter and leave all the time, so inserting and erasing must not shift the whole set: it is a
// hash set whose entries take recycled small blocks, and an empty set answers a lookup without
// hashing, which is the usual case on every frame.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>

#include "engine/core/SmallBlockPool.h"

namespace sugar {

template <class T>
class PointerSet {
public:
    bool contains(const T* p) const { return !items_.empty() && items_.count(p) != 0; }
    void insert(const T* p) { items_.insert(p); }
    void erase(const T* p) {
        if (!items_.empty()) items_.erase(p);
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

private:
    std::unordered_set<const T*, std::hash<const T*>, std::equal_to<const T*>, SmallBlockAllocator<const T*>> items_;
};

}  // namespace sugar
