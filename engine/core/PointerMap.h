// A map from addresses to small values (pointers, flags): the action manager finds the actions
// of a node by it, and paused targets are kept in it. Lookups happen many times per frame and
// nodes come and go all the time, so it is an open-addressing table (linear probing, at most
// half full, erasing by shifting back the entries after the gap): no node per entry, no division
// per lookup, nothing allocated once the table has grown to its working size. The null address
// is a key like any other. Nothing iterates it, so its internal order never matters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sugar {

template <class K, class V>
class PointerMap {
public:
    // The value stored for the key, or null when the key is absent.
    V* find(const K* key) {
        if (!key) return hasNull_ ? &nullValue_ : nullptr;
        if (size_ == 0) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.key == key) return &slot.value;
            if (!slot.key) return nullptr;
        }
    }
    const V* find(const K* key) const { return const_cast<PointerMap*>(this)->find(key); }
    bool contains(const K* key) const { return find(key) != nullptr; }

    // Stores the value for the key, replacing any value it had.
    void insertOrAssign(const K* key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        if (!key) {
            hasNull_ = true;
            nullValue_ = std::move(value);
            return;
        }
        if ((size_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i] = Slot{key, std::move(value)};
        ++size_;
    }

    // Removes the key; false when it was absent.
    bool erase(const K* key) {
        if (!key) {
            const bool had = hasNull_;
            hasNull_ = false;
            nullValue_ = V{};
            return had;
        }
        if (size_ == 0) return false;
        std::size_t gap = home(key);
        while (slots_[gap].key != key) {
            if (!slots_[gap].key) return false;
            gap = (gap + 1) & mask_;
        }
        // Every entry after the gap, up to the next empty slot, that would no longer be found
        // across the gap (its home lies cyclically outside (gap, j]) moves into it.
        for (std::size_t j = (gap + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            const std::size_t want = home(slots_[j].key);
            const bool reachable = gap <= j ? (gap < want && want <= j) : (gap < want || want <= j);
            if (!reachable) {
                slots_[gap] = std::move(slots_[j]);
                gap = j;
            }
        }
        slots_[gap] = Slot{};
        --size_;
        return true;
    }

    // Forgets every key; the table keeps its size for the keys to come.
    void clear() {
        for (Slot& slot : slots_) slot = Slot{};
        size_ = 0;
        hasNull_ = false;
        nullValue_ = V{};
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return size_ + (hasNull_ ? 1 : 0); }

private:
    struct Slot {
        const K* key = nullptr;
        V value{};
    };

    std::size_t home(const K* key) const {
        // Fibonacci hashing: the high bits of the product mix every bit of the address.
        const std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & mask_;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (Slot& slot : old) {
            if (!slot.key) continue;
            std::size_t i = home(slot.key);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;  // keys in slots_
    bool hasNull_ = false;
    V nullValue_{};
};

}  // namespace sugar
