// Sets and counters keyed by address: the scheduler and the action manager keep their paused
// targets in a PointerSet, the scheduler its count of entries per target in a PointerCounts.
// Every node off the running scene is paused (the pools hold hundreds), and pieces and effects
// enter and leave all the time, so lookups, inserts and erases must be cheap and allocate nothing
// once the table has grown: one flat array, open addressing with linear probing, and erasing
// moves the later entries of a run back instead of leaving markers. Nothing iterates them, so
// their order is nobody's concern.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sugar {

// The table under both: keys are addresses (null allowed), each with a value.
template <class T, class V>
class PointerTable {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    // The value of `p`, or null when absent.
    V* find(const T* p) {
        if (!p) return hasNull_ ? &nullValue_ : nullptr;
        if (used_ == 0) return nullptr;
        for (std::size_t i = home(p);; i = (i + 1) & mask_) {
            if (slots_[i].key == p) return &slots_[i].value;
            if (!slots_[i].key) return nullptr;
        }
    }
    const V* find(const T* p) const { return const_cast<PointerTable*>(this)->find(p); }

    // The value of `p`, made (as V()) when absent.
    V& at(const T* p) {
        if (!p) {
            if (!hasNull_) {
                hasNull_ = true;
                nullValue_ = V();
                ++size_;
            }
            return nullValue_;
        }
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(p);
        for (; slots_[i].key; i = (i + 1) & mask_) {
            if (slots_[i].key == p) return slots_[i].value;
        }
        slots_[i].key = p;
        slots_[i].value = V();
        ++used_;
        ++size_;
        return slots_[i].value;
    }

    // True when `p` was there.
    bool erase(const T* p) {
        if (!p) {
            if (!hasNull_) return false;
            hasNull_ = false;
            --size_;
            return true;
        }
        if (used_ == 0) return false;
        std::size_t i = home(p);
        for (;; i = (i + 1) & mask_) {
            if (!slots_[i].key) return false;
            if (slots_[i].key == p) break;
        }
        // Close the gap: a later entry of the run moves into it unless its home lies cyclically
        // after the gap (then it is still reachable from its home without passing the gap).
        std::size_t gap = i;
        for (std::size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
            const std::size_t h = home(slots_[j].key);
            const bool reachable = gap <= j ? (gap < h && h <= j) : (gap < h || h <= j);
            if (reachable) continue;
            slots_[gap] = slots_[j];
            gap = j;
        }
        slots_[gap] = Slot();
        --used_;
        --size_;
        return true;
    }

    void clear() {
        for (Slot& s : slots_) s = Slot();
        hasNull_ = false;
        used_ = 0;
        size_ = 0;
    }

private:
    struct Slot {
        const T* key = nullptr;
        V value = V();
    };

    std::size_t home(const T* p) const {
        // Fibonacci hashing of the address: the top bits of the product spread nearby addresses.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, Slot());
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
        for (const Slot& s : old) {
            if (!s.key) continue;
            std::size_t i = home(s.key);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t used_ = 0;     // slots with a key
    std::size_t size_ = 0;     // used_, plus one with the null key
    bool hasNull_ = false;
    V nullValue_ = V();
};

template <class T>
class PointerSet {
public:
    bool contains(const T* p) const { return table_.find(p) != nullptr; }
    void insert(const T* p) { table_.at(p); }
    void erase(const T* p) { table_.erase(p); }
    void clear() { table_.clear(); }
    bool empty() const { return table_.empty(); }
    std::size_t size() const { return table_.size(); }

private:
    struct Nothing {};
    PointerTable<T, Nothing> table_;
};

// How many of something each address has; an address whose count drops to 0 is forgotten.
template <class T>
class PointerCounts {
public:
    void add(const T* p) { ++table_.at(p); }
    // Lowers the count of `p` (nothing when it has none).
    void drop(const T* p) {
        unsigned* count = table_.find(p);
        if (count && --*count == 0) table_.erase(p);
    }
    unsigned count(const T* p) const {
        const unsigned* c = table_.find(p);
        return c ? *c : 0;
    }
    bool empty() const { return table_.empty(); }
    std::size_t size() const { return table_.size(); }
    void clear() { table_.clear(); }

private:
    PointerTable<T, unsigned> table_;
};

}  // namespace sugar
