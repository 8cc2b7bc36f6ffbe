// Sets and counters keyed by address: the scheduler and the action manager keep their paused
// targets in a PointerSet, the scheduler its count of entries per target in a PointerCounts.
// Every node off the running scene is paused (the pools hold hundreds), and pieces and effects
// enter and leave all the time, so inserting and erasing must not shift the whole set: both sit
// on the open-addressing PointerMap, and an empty one answers a lookup without hashing, which is
// the usual case on every frame.
#pragma once

#include <cstddef>

#include "engine/core/PointerMap.h"

namespace sugar {

template <class T>
class PointerSet {
public:
    bool contains(const T* p) const { return !items_.empty() && items_.contains(p); }
    void insert(const T* p) { items_.insertOrAssign(p, true); }
    void erase(const T* p) {
        if (!items_.empty()) items_.erase(p);
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

private:
    PointerMap<T, bool> items_;
};

// How many of something each address has; an address whose count drops to 0 is forgotten.
template <class T>
class PointerCounts {
public:
    void add(const T* p) {
        if (unsigned* count = counts_.find(p)) {
            ++*count;
        } else {
            counts_.insertOrAssign(p, 1u);
        }
    }
    // Lowers the count of `p` (nothing when it has none).
    void drop(const T* p) {
        unsigned* count = counts_.find(p);
        if (count && --*count == 0) counts_.erase(p);
    }
    unsigned count(const T* p) const {
        if (counts_.empty()) return 0;
        const unsigned* c = counts_.find(p);
        return c ? *c : 0;
    }
    bool empty() const { return counts_.empty(); }
    std::size_t size() const { return counts_.size(); }
    void clear() { counts_.clear(); }

private:
    PointerMap<T, unsigned> counts_;
};

}  // namespace sugar
