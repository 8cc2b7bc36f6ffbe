#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/SmallBlockPool.h"

namespace sugar {

namespace {
// Elapsed times this close below an interval count as reaching it (float dt summed in double).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    SchedulerCallback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;  // calls after the first
    unsigned calls = 0;
    double elapsed = 0.0;
    bool waitingForDelay = false;
    bool dead = false;
    bool isNew = true;  // scheduled during the current tick: starts next tick

    // A timer comes and goes with nearly every effect: its memory is recycled.
    static void* operator new(std::size_t size) { return allocateSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { freeSmallBlock(block, size); }
};

struct Scheduler::UpdateEntry {
    SchedulerCallback callback;
    const void* target = nullptr;
    int priority = 0;
    std::uint64_t sequence = 0;
    bool dead = false;

    static void* operator new(std::size_t size) { return allocateSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { freeSmallBlock(block, size); }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Move everything out first: destroying callbacks may release nodes that call back in.
    auto timers = std::move(timers_);
    auto updates = std::move(updates_);
    auto pending = std::move(pendingUpdates_);
    timers_.clear();
    updates_.clear();
    pendingUpdates_.clear();
}

namespace {

// Moves the entries that `doomed` picks out of `list` into `removed`, keeping the order of the
// rest; nothing is allocated unless something goes, as on most frames nothing does.
template <class T, class Doomed>
void extractIf(std::vector<std::unique_ptr<T>>& list, std::vector<std::unique_ptr<T>>& removed,
               const Doomed& doomed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (doomed(*list[i])) {
            removed.push_back(std::move(list[i]));
        } else {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
}

}  // namespace

template <class Pred>
void Scheduler::removeTimersIf(const Pred& pred) {
    if (ticking_) {
        for (auto& t : timers_) {
            if (!t->dead && pred(*t)) t->dead = hasDead_ = true;
        }
        return;
    }
    // The list of the removed is the scheduler's own, lent out while in use (a nested call from
    // a dying callback starts with a fresh one) and handed back, so that the timers ending on
    // every frame allocate nothing.
    std::vector<std::unique_ptr<Timer>> removed;
    removed.swap(spareRemovedTimers_);
    extractIf(timers_, removed, [&](const Timer& t) { return t.dead || pred(t); });
    for (const auto& t : removed) dropEntryOf(t->target);
    // The removed die here, after timers_ is consistent again.
    removed.clear();
    if (spareRemovedTimers_.capacity() < removed.capacity()) spareRemovedTimers_.swap(removed);
}

template <class Pred>
void Scheduler::removeUpdatesIf(const Pred& pred) {
    for (auto& u : pendingUpdates_) {
        if (!u->dead && pred(*u)) u->dead = hasDead_ = true;
    }
    if (ticking_) {
        for (auto& u : updates_) {
            if (!u->dead && pred(*u)) u->dead = hasDead_ = true;
        }
        return;
    }
    std::vector<std::unique_ptr<UpdateEntry>> removed;
    removed.swap(spareRemovedUpdates_);
    extractIf(updates_, removed, [&](const UpdateEntry& u) { return u.dead || pred(u); });
    for (const auto& u : removed) dropEntryOf(u->target);
    removed.clear();
    if (spareRemovedUpdates_.capacity() < removed.capacity()) spareRemovedUpdates_.swap(removed);
}

void Scheduler::addEntryOf(const void* target) { entriesByTarget_.add(target); }

void Scheduler::dropEntryOf(const void* target) { entriesByTarget_.drop(target); }

bool Scheduler::hasEntries(const void* target) const { return entriesByTarget_.count(target) != 0; }

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry,
                                [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                                    if (a->priority != b->priority) return a->priority < b->priority;
                                    return a->sequence < b->sequence;
                                });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::schedule(SchedulerCallback callback, const void* target, float intervalSeconds, unsigned repeat,
                         float delaySeconds, bool paused, const std::string& key) {
    if (!callback) return;
    unschedule(key, target);
    if (paused) pausedTargets_.insert(target);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0, static_cast<double>(intervalSeconds));
    timer->delay = std::max(0.0, static_cast<double>(delaySeconds));
    timer->repeat = repeat;
    timer->waitingForDelay = delaySeconds > 0.0f;
    timer->isNew = ticking_;
    timers_.push_back(std::move(timer));
    addEntryOf(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (!hasEntries(target)) return;
    removeTimersIf([&](const Timer& t) { return t.target == target && t.key == key; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (const auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, const void* target, int priority, bool paused) {
    if (!callback) return;
    unscheduleUpdate(target);
    if (paused) pausedTargets_.insert(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->sequence = nextSequence_++;
    addEntryOf(target);
    if (ticking_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (!hasEntries(target)) return;
    removeUpdatesIf([&](const UpdateEntry& u) { return u.target == target; });
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto& u : updates_) {
        if (!u->dead && u->target == target) return true;
    }
    for (const auto& u : pendingUpdates_) {
        if (!u->dead && u->target == target) return true;
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // Nearly every node that leaves the scene comes here without a timer of its own.
    if (!hasEntries(target)) return;
    removeTimersIf([&](const Timer& t) { return t.target == target; });
    removeUpdatesIf([&](const UpdateEntry& u) { return u.target == target; });
}

void Scheduler::unscheduleAll() {
    removeTimersIf([](const Timer&) { return true; });
    removeUpdatesIf([](const UpdateEntry&) { return true; });
    pausedTargets_.clear();
}

void Scheduler::forgetTarget(const void* target) {
    unscheduleAllForTarget(target);
    pausedTargets_.erase(target);
}

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.contains(target); }

void Scheduler::update(float rawDt) {
    if (ticking_) return;  // a callback running the scheduler again would re-enter the lists
    const float dt = rawDt * timeScale_;
    ticking_ = true;

    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* u = updates_[i].get();
        if (u->dead || isTargetPaused(u->target)) continue;
        u->callback(dt);
    }

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->isNew || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        if (t->waitingForDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            const double passed = t->elapsed;
            t->elapsed -= t->delay;
            if (t->elapsed < 0.0) t->elapsed = 0.0;
            t->waitingForDelay = false;
            ++t->calls;
            if (t->repeat != REPEAT_FOREVER && t->calls > t->repeat) t->dead = hasDead_ = true;
            t->callback(static_cast<float>(passed));
            // With a zero interval the next call waits for the next frame.
            if (t->interval <= 0.0) t->elapsed = 0.0;
            continue;
        }
        if (t->interval <= 0.0) {
            const double passed = t->elapsed;
            t->elapsed = 0.0;
            ++t->calls;
            if (t->repeat != REPEAT_FOREVER && t->calls > t->repeat) t->dead = hasDead_ = true;
            t->callback(static_cast<float>(passed));
            continue;
        }
        // Catch up when a frame spans several intervals; stop as soon as the timer dies
        // (finished, or unscheduled by its own callback).
        while (!t->dead && t->elapsed + kTimeEpsilon >= t->interval && !isTargetPaused(t->target)) {
            t->elapsed -= t->interval;
            if (t->elapsed < 0.0) t->elapsed = 0.0;
            ++t->calls;
            if (t->repeat != REPEAT_FOREVER && t->calls > t->repeat) t->dead = hasDead_ = true;
            t->callback(static_cast<float>(t->interval));
        }
    }

    ticking_ = false;

    for (auto& t : timers_) t->isNew = false;
    // Most frames end no timer: the lists are walked for the dead only when some died.
    if (hasDead_) {
        hasDead_ = false;
        removeTimersIf([](const Timer& t) { return t.dead; });
        removeUpdatesIf([](const UpdateEntry& u) { return u.dead; });
    }
    auto pending = std::move(pendingUpdates_);
    pendingUpdates_.clear();
    for (auto& u : pending) {
        if (u->dead) {
            dropEntryOf(u->target);
        } else {
            insertUpdate(std::move(u));
        }
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
    hasPosted_.store(true, std::memory_order_release);
}

void Scheduler::runFunctionsPostedToMainThread() {
    if (!hasPosted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
        hasPosted_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) fn();
}

void Scheduler::clearFunctionsPostedToMainThread() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        dropped.swap(posted_);
        hasPosted_.store(false, std::memory_order_relaxed);
    }
}

}  // namespace sugar
