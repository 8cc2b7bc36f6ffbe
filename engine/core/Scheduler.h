// The scheduler: per-frame updates (by priority, then order of registration), timers with an
// interval, repeat count and delay, keyed so that a second schedule with the same key for the
// same target replaces the first, pause and resume per target, and the queue of functions
// posted to the main thread from any thread. Callbacks may schedule, unschedule (themselves
// too) and remove nodes while the scheduler runs; such changes take effect safely: removed
// entries never run again, added ones start on the next frame.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/PointerSet.h"
#include "engine/core/SmallBlockPool.h"

namespace sugar {

class Ref;

using SchedulerCallback = std::function<void(float dt)>;

class Scheduler {
public:
    // `repeat` value for timers that never stop.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    // Priority reserved for engine systems that must update before the game.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: per-frame updates, then timers, in registration order. dt in seconds.
    void update(float dt);

    // A timer: first call after delaySeconds (0 = at the first tick whose time reaches the
    // interval), then every intervalSeconds (0 = every frame), `repeat` calls after the first.
    // The callback gets the seconds since its previous call (or since it was scheduled).
    // A target that is already paused stays paused; paused = true pauses the target.
    void schedule(SchedulerCallback callback, const void* target, float intervalSeconds, unsigned repeat,
                  float delaySeconds, bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, const void* target, float intervalSeconds, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, intervalSeconds, REPEAT_FOREVER, 0.0f, paused, key);
    }
    // One call after delaySeconds.
    void scheduleOnce(SchedulerCallback callback, const void* target, float delaySeconds, bool paused,
                      const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delaySeconds, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // The per-frame update of a target (one per target; a second call replaces the first).
    void scheduleUpdate(SchedulerCallback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes the timers and the per-frame update of the target; its pause state stays.
    void unscheduleAllForTarget(const void* target);
    // Removes everything, pause states included (the director's reset).
    void unscheduleAll();
    // Forgets the target entirely (called when a target is destroyed, so a new object at the
    // same address does not inherit its pause state).
    void forgetTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scales the dt given to callbacks (1 = normal speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Thread-safe: queues fn to run on the main thread at the start of the next frame, in
    // posting order. Functions posted while the queue runs wait for the frame after.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs the queued functions (called by the director once per frame, on the main thread).
    void runFunctionsPostedToMainThread();
    // Drops queued functions without running them.
    void clearFunctionsPostedToMainThread();

private:
    struct Timer;
    struct UpdateEntry;

    // Pred is called directly (no std::function): these run for nearly every node that leaves.
    template <class Pred>
    void removeTimersIf(const Pred& pred);
    template <class Pred>
    void removeUpdatesIf(const Pred& pred);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    // How many timers and per-frame entries (live or marked dead, still in the lists) each target
    // has, so that unscheduling a target without any looks at no list.
    void addEntryOf(const void* target);
    void dropEntryOf(const void* target);
    bool hasEntries(const void* target) const;

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;         // sorted by priority, then sequence
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added while ticking
    // Empty lists kept for the entries removed next (see removeTimersIf).
    std::vector<std::unique_ptr<Timer>> spareRemovedTimers_;
    std::vector<std::unique_ptr<UpdateEntry>> spareRemovedUpdates_;
    PointerSet<void> pausedTargets_;
    PointerCounts<void> entriesByTarget_;
    bool hasDead_ = false;  // some entry was marked dead while ticking and is still listed
    std::uint64_t nextSequence_ = 0;
    bool ticking_ = false;
    float timeScale_ = 1.0f;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    // Whether posted_ may hold functions: a frame with nothing posted takes no lock.
    std::atomic<bool> hasPosted_{false};
};

}  // namespace sugar
