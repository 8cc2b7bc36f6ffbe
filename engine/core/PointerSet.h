// A small set of addresses kept as a sorted array: the scheduler and the action manager keep
// their paused targets in it. Inserting and erasing shift a few words instead of allocating a
// hash node each time, and an empty set answers a lookup without any work, which is the usual
// case on every frame.
#pragma once

#include <algorithm>
#include <vector>

namespace sugar {

template <class T>
class PointerSet {
public:
    bool contains(const T* p) const {
        if (items_.empty()) return false;
        return std::binary_search(items_.begin(), items_.end(), p);
    }
    void insert(const T* p) {
        auto at = std::lower_bound(items_.begin(), items_.end(), p);
        if (at == items_.end() || *at != p) items_.insert(at, p);
    }
    void erase(const T* p) {
        auto at = std::lower_bound(items_.begin(), items_.end(), p);
        if (at != items_.end() && *at == p) items_.erase(at);
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<const T*> items_;  // ascending addresses, each once
};

}  // namespace sugar
