// pro::Stack: a last-in-first-out stack of plain values or pointers, used for the pools of
// reusable pieces. It starts empty without storage and grows by 16 slots when full. Callers
// test for an empty stack before pop and create a fresh element instead.
#pragma once

#include <utility>

namespace pro {

template <class T>
class Stack {
public:
    static constexpr int kGrowStep = 16;  // slots added per growth

    T* items = nullptr;  // element storage, null until the first push
    int capacity = 0;    // number of slots in items
    int count = 0;       // elements on the stack

    Stack() = default;
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    ~Stack() { delete[] items; }

    void push(const T& value) {
        if (count < capacity) {
            items[count++] = value;
            return;
        }
        T copy = value;  // value may live inside items, which is released below
        T* fresh = new T[capacity + kGrowStep]();
        for (int i = 0; i < count; ++i) fresh[i] = std::move(items[i]);
        delete[] items;
        items = fresh;
        capacity += kGrowStep;
        items[count++] = std::move(copy);
    }

    // Takes the top element off. On an empty stack it answers a value-initialised element
    // (null for pointers) and changes nothing, so a careless caller never reads outside.
    T pop() {
        if (count <= 0) return T();
        --count;
        return std::move(items[count]);
    }

    bool isEmpty() const { return count == 0; }
};

}  // namespace pro
