// Intrusive reference counting for every engine object (nodes, actions, listeners).
// A new object starts with one reference owned by its creator; make<T>() hands that reference
// to a RefPtr. Game code may keep raw pointers to objects that something else retains (a parent,
// a pool). Counts are not atomic: engine objects belong to the main thread. Their memory comes
// from the small-block lists, since thousands of actions and effect nodes come and go per move.
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

#include "engine/core/SmallBlockPool.h"

namespace sugar {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds a reference. Inline: every RefPtr copy of an action or node in a frame comes here.
    void retain() {
        assert(referenceCount_ > 0 && "retain of an object that is being destroyed");
        ++referenceCount_;
    }
    // Drops a reference; the object deletes itself when the last one goes.
    void release() {
        assert(referenceCount_ > 0 && "release of an object without references");
        if (--referenceCount_ == 0) delete this;
    }
    unsigned getReferenceCount() const { return referenceCount_; }

    // The destructor is virtual, so delete passes the size of the object's own class.
    static void* operator new(std::size_t size) { return allocateSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { freeSmallBlock(block, size); }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Shared owner of a Ref-derived object. Converts implicitly to T* only from an lvalue, so that
// `Node* n = Node::create();` (a pointer into an object about to die) does not compile.
template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    // Shares ownership: retains p.
    RefPtr(T* p) noexcept : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) noexcept : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) noexcept : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over a reference the caller already owns (for example the one `new` gives).
    static RefPtr adopt(T* p) noexcept {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    // Gives up ownership without releasing; the caller now owns one reference.
    T* detach() noexcept {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

    T* get() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    operator T*() const& noexcept { return p_; }
    operator T*() const&& = delete;

    template <class U>
    bool operator==(const RefPtr<U>& o) const noexcept { return p_ == o.get(); }
    template <class U>
    bool operator==(U* o) const noexcept { return p_ == o; }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Creates a T with `new` and hands its first reference to the returned RefPtr.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Creates a T and calls its init(args...); null when init refuses.
template <class T, class... Args>
RefPtr<T> makeInit(Args&&... args) {
    RefPtr<T> p = make<T>();
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

template <class T, class U>
RefPtr<T> staticRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(static_cast<T*>(p.get()));
}

template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace sugar
