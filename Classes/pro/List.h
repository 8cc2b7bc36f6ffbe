// pro::List: a growable array of plain values or pointers (positions, kinds, piece pointers,
// tutorial steps). It owns its element storage only, never what pointer elements point to.
// Growth is always by 8 slots at a time, never by doubling; slots beyond `count` hold
// value-initialised elements (zero for numbers and pointers). The first 8 slots live inside the
// list itself: most lists (a group's members, a piece's path, a square's covers) never grow past
// them, so making and dropping one costs no heap block.
#pragma once

#include <utility>

namespace pro {

template <class T>
class List {
public:
    static constexpr int kGrowStep = 8;  // slots added per growth, and the initial capacity

    T* items;      // element storage, never null: the inline slots while capacity is 8
    int capacity;  // number of slots in items
    int count;     // elements in use, 0 <= count <= capacity

    List() : items(inline_), capacity(kGrowStep), count(0) {}

    List(const List& other)
        : items(other.capacity > kGrowStep ? new T[other.capacity]() : inline_), capacity(other.capacity),
          count(other.count) {
        for (int i = 0; i < count; ++i) items[i] = other.items[i];
    }

    List& operator=(const List& other) {
        if (this == &other) return *this;
        if (other.capacity > kGrowStep) {
            T* fresh = new T[other.capacity]();
            for (int i = 0; i < other.count; ++i) fresh[i] = other.items[i];
            releaseStorage();
            items = fresh;
        } else {
            // The other list fits the inline slots: copy into them, clearing what it does not use.
            releaseStorage();
            items = inline_;
            for (int i = 0; i < kGrowStep; ++i) inline_[i] = i < other.count ? other.items[i] : T();
        }
        capacity = other.capacity;
        count = other.count;
        return *this;
    }

    ~List() { releaseStorage(); }

    // Appends the value, first growing by 8 slots when the list is full.
    void add(const T& value) {
        if (count >= capacity) {
            T copy = value;  // value may live inside items, which setSize releases
            setSize(capacity + kGrowStep);
            items[count++] = std::move(copy);
            return;
        }
        items[count++] = value;
    }

    // Grows the storage to exactly n slots; n <= capacity changes nothing. count never changes.
    void setSize(int n) {
        if (n <= capacity) return;
        T* fresh = new T[n]();
        for (int i = 0; i < count; ++i) fresh[i] = std::move(items[i]);
        releaseStorage();
        items = fresh;
        capacity = n;
    }

    // First index whose element equals value, or -1.
    int indexOf(const T& value) const {
        for (int i = 0; i < count; ++i) {
            if (items[i] == value) return i;
        }
        return -1;
    }

    bool contains(const T& value) const { return indexOf(value) >= 0; }

    // Removes the element at i, shifting the rest down; an index outside 0..count-1 is ignored.
    void removeAt(int i) {
        if (i < 0 || i >= count) return;
        for (int k = i + 1; k < count; ++k) items[k - 1] = std::move(items[k]);
        --count;
        items[count] = T();
    }

    void remove(const T& value) { removeAt(indexOf(value)); }

    // Forgets the elements and keeps the storage.
    void clear() { count = 0; }

    bool isEmpty() const { return count == 0; }

    // The element at i, or a value-initialised element (0, null) outside 0..count-1.
    T get(int i) const { return (i >= 0 && i < count) ? items[i] : T(); }

    // The last element, or a value-initialised element when the list is empty.
    T getLast() const { return count > 0 ? items[count - 1] : T(); }

    // Unchecked access for loops that already respect 0 <= i < count.
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }

    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    void releaseStorage() {
        if (items != inline_) delete[] items;
    }

    T inline_[kGrowStep]{};
};

}  // namespace pro
