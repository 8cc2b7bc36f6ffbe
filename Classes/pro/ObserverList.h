// pro::ObserverList: the registered objects of a service that tells them about a change (the
// language, the theme). Registration order is kept, null and duplicates are ignored, and an
// object may unregister itself or another object while it is being told: the walk runs over a
// copy and skips any object that left in the meantime, so it never calls a destroyed one.
#pragma once

#include <algorithm>
#include <vector>

namespace pro {

template <class T>
class ObserverList {
public:
    void add(T* object) {
        if (object && !contains(object)) _objects.push_back(object);
    }
    void remove(T* object) {
        auto it = std::find(_objects.begin(), _objects.end(), object);
        if (it != _objects.end()) _objects.erase(it);
    }
    bool contains(const T* object) const {
        return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
    }
    int size() const { return static_cast<int>(_objects.size()); }

    // Calls `tell(object)` for every object in registration order; objects registered during
    // the walk are told next time.
    template <class F>
    void notify(F tell) const {
        const std::vector<T*> snapshot = _objects;
        for (T* object : snapshot) {
            if (contains(object)) tell(object);
        }
    }

private:
    std::vector<T*> _objects;
};

}  // namespace pro
