#include "engine/core/SpriteFrameNames.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace sugar {

const std::string& internSpriteFrameName(std::string_view name) {
    static const std::string empty;
    if (name.empty()) return empty;
    // Each thread answers the names it has seen without a lock; a name new to the thread is
    // looked up (or stored) once in the shared set under the mutex.
    thread_local std::unordered_map<std::string_view, const std::string*> seen;
    if (auto it = seen.find(name); it != seen.end()) return *it->second;
    static std::mutex mutex;
    // Never destroyed: sprites of scenes torn down at exit may still read their names.
    static auto* stored = new std::unordered_set<std::string>();
    const std::string* copy = nullptr;
    {
        const std::lock_guard lock(mutex);
        copy = &*stored->emplace(name).first;
    }
    seen.emplace(*copy, copy);
    return *copy;
}

}  // namespace sugar
