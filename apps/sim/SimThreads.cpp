#include "sim/SimThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "candy/SpawnManager.h"
#include "engine/core/Director.h"

namespace {

// What a thread that plays attempts owns besides them: its director, and the piece factory
// whose pooled nodes belong to that director (so it goes first).
struct AttemptThreadScope {
    sugar::Director::ThreadScope director;
    SpawnManager::ThreadScope pieces;
};

struct Shared {
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;      // attempts ended, under the mutex
    int running = 0;   // threads still taking attempts, under the mutex
};

std::string describeException(std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
        return e.what()[0] != '\0' ? e.what() : "an exception without a message";
    } catch (...) {
    }
    return "an exception of unknown type";
}

}  // namespace

std::vector<SimAttemptResult> runAttemptsOnThreads(int count, int jobs, const SimAttemptNoteFunction& play,
                                                   std::vector<std::string>& problems,
                                                   std::vector<std::string>& notes,
                                                   const std::function<void(int done)>& onProgress) {
    const std::size_t size = static_cast<std::size_t>(std::max(count, 0));
    notes.assign(size, std::string());
    std::vector<SimAttemptResult> results(size);
    for (int k = 0; k < count; ++k) results[static_cast<std::size_t>(k)].attempt = k;
    if (count <= 0) return results;

    // Each attempt's slots are written by the one thread that took it; the others never look.
    std::vector<std::string> thrown(size);
    Shared shared;
    const int threads = std::clamp(std::min(jobs, count), 1, kSimMaxJobs);
    const auto work = [&] {
        const AttemptThreadScope scope;
        for (int k = shared.next++; k < count; k = shared.next++) {
            const std::size_t slot = static_cast<std::size_t>(k);
            try {
                std::string note;
                SimAttemptResult result = play(k, note);
                if (note.size() > kSimMaxNoteBytes) note.resize(kSimMaxNoteBytes);
                result.attempt = k;
                result.noteBytes = static_cast<uint32_t>(note.size());
                results[slot] = result;
                notes[slot] = std::move(note);
            } catch (...) {
                results[slot] = SimAttemptResult();
                results[slot].attempt = k;
                thrown[slot] = describeException(std::current_exception());
            }
            std::lock_guard<std::mutex> lock(shared.mutex);
            ++shared.done;
            shared.changed.notify_one();
        }
    };
    std::vector<std::thread> pool;
    shared.running = threads;
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back([&] {
                work();
                std::lock_guard<std::mutex> lock(shared.mutex);
                --shared.running;
                shared.changed.notify_one();
            });
        } catch (const std::system_error&) {
            // The system gave no more threads: those started share the attempts.
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.running -= threads - t;
            break;
        }
    }
    if (pool.empty()) work();  // not even one: the calling thread plays them all
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        // The last report must come even when every thread has ended before this wait begins.
        int heard = 0;
        for (;;) {
            shared.changed.wait(lock, [&] { return shared.done != heard || shared.running == 0; });
            if (shared.done != heard && onProgress) {
                heard = shared.done;
                lock.unlock();
                onProgress(heard);
                lock.lock();
                continue;
            }
            heard = shared.done;
            if (shared.running == 0) break;
        }
    }
    for (std::thread& t : pool) t.join();
    for (std::size_t k = 0; k < size; ++k) {
        if (!thrown[k].empty()) problems.push_back("attempt " + std::to_string(k) + " stopped: " + thrown[k]);
    }
    return results;
}
