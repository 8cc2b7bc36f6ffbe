// A set of addresses: the scheduler and the action manager keep their paused targets in it.
// Every node off the running scene is paused (the pools hold hundreds), and pieces and effects
// enter and leave all the time, so inserting and erasing must not shift the whole set: it is an
// open-addressing table (see PointerMap), and an empty set answers a lookup without hashing,
// which is the usual case on every frame.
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

}  // namespace sugar
