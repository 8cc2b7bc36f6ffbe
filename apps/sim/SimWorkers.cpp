/*
 * Splits attempts among forked processes and gathers their results in the parent over one pipe per
 * process. A child plays its share and writes each result followed by its note, then exits. The
 * parent polls the pipes, collects bytes per worker until a record is complete, and files it under
 * its attempt number. A pipe that ends, a malformed record or too long a silence closes that
 * worker and reaps its process, while the others carry on. Results start out as NOT_RUN, so
 * whatever was not reported is already marked when the loop ends.
 */
#include "sim/SimWorkers.h"

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <exception>
#include <type_traits>

namespace {

// The child writes the struct's raw memory and the parent copies it back with memcpy; a string or
// other owning member would arrive as a pointer into another process.
static_assert(std::is_trivially_copyable_v<SimAttemptResult>, "results travel through pipes as bytes");

using Clock = std::chrono::steady_clock;

// The parent's record of one child. The loop watches a worker for as long as fd is open, and pid
// stays set until the process has been waited for.
struct Worker {
    int index = 0;
    pid_t pid = -1;
    int fd = -1;                       // read end of its pipe; -1 once closed
    std::vector<int> attempts;         // assigned, increasing
    std::vector<bool> reported;        // per assigned attempt
    int reportedCount = 0;
    std::string pending;               // bytes of a result not yet complete
    Clock::time_point lastReport;
    std::string fate;                  // why it stopped early, empty while fine
};

// A single write may take only part of the data, as with a long note, so this loops until all of
// it is gone. A signal only causes a retry, and size 0 succeeds without writing.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The worker's whole life: play its attempts, report each, leave without running the
// parent's exit handlers (they belong to the parent).
[[noreturn]] void runWorker(int fd, const std::vector<int>& attempts, const SimAttemptNoteFunction& play) {
    // The exit status is 0 when the list was played through, 3 when the pipe could not be written
    // and 4 when an attempt threw. The parent shows it only if attempts are missing.
    int status = 0;
    try {
        for (int attempt : attempts) {
            std::string note;
            SimAttemptResult result = play(attempt, note);
            result.attempt = attempt;
            if (note.size() > kSimMaxNoteBytes) note.resize(kSimMaxNoteBytes);
            result.noteBytes = static_cast<uint32_t>(note.size());
            // The result goes first because its noteBytes tells the reader where the note ends.
            // The length is taken after the note is cut, so both agree.
            if (!writeAll(fd, &result, sizeof result) || !writeAll(fd, note.data(), note.size())) {
                status = 3;
                break;
            }
        }
    } catch (const std::exception&) {
        status = 4;
    } catch (...) {
        status = 4;
    }
    ::close(fd);
    ::_exit(status);
}

std::string formatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = ::strsignal(sig);
        return "died of signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : std::string());
    }
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

// Names at most ten attempts but counts them all: for 1, 5 and 9 with only 5 reported it gives "2
// attempts not run (1, 9)".
std::string listMissing(const Worker& w) {
    std::string text;
    int shown = 0;
    int missing = 0;
    for (std::size_t i = 0; i < w.attempts.size(); ++i) {
        if (w.reported[i]) continue;
        ++missing;
        if (shown < 10) {
            text += (shown == 0 ? "" : ", ") + std::to_string(w.attempts[i]);
            ++shown;
        }
    }
    if (missing > shown) text += ", ...";
    return std::to_string(missing) + (missing == 1 ? " attempt" : " attempts") + " not run (" + text + ")";
}

// Takes the complete results out of the worker's byte buffer; a result for an attempt the
// worker was not given is a broken worker.
void takeResults(Worker& w, std::vector<SimAttemptResult>& results, std::vector<std::string>& notes) {
    constexpr std::size_t kSize = sizeof(SimAttemptResult);
    // Offset of the first byte not yet consumed. The buffer is trimmed once at the end, not after
    // each record.
    std::size_t used = 0;
    while (w.pending.size() - used >= kSize) {
        SimAttemptResult r;
        std::memcpy(&r, w.pending.data() + used, kSize);
        if (r.noteBytes > kSimMaxNoteBytes) {
            if (w.fate.empty()) w.fate = "sent a note longer than it may";
            // With an unusable length the start of the next record is unknown, so the rest of the
            // buffer is dropped.
            w.pending.clear();
            return;
        }
        // The header stays in the buffer too and is parsed again when more bytes arrive.
        if (w.pending.size() - used < kSize + r.noteBytes) break;  // the note is still on its way
        const std::string note = w.pending.substr(used + kSize, r.noteBytes);
        used += kSize + r.noteBytes;
        // The binary search needs the assigned attempts in increasing order. Its position is also
        // the index into reported, which catches a second result for the same attempt.
        const auto it = std::lower_bound(w.attempts.begin(), w.attempts.end(), r.attempt);
        const auto slot = static_cast<std::size_t>(it - w.attempts.begin());
        if (it == w.attempts.end() || *it != r.attempt || w.reported[slot]) {
            if (w.fate.empty()) w.fate = "sent a result for an attempt it was not given";
            continue;
        }
        w.reported[slot] = true;
        ++w.reportedCount;
        // The number was just found in the assigned list, so it is a valid index here.
        results[static_cast<std::size_t>(r.attempt)] = r;
        notes[static_cast<std::size_t>(r.attempt)] = note;
        // Only an accepted result restarts the silence limit; part of a record does not.
        w.lastReport = Clock::now();
    }
    w.pending.erase(0, used);
}

// Closes the pipe, kills the process if asked, then blocks until it has exited so that no zombie
// remains. Both handles are reset to -1, so a second call does nothing.
void closeWorker(Worker& w, bool kill) {
    if (w.fd >= 0) {
        ::close(w.fd);
        w.fd = -1;
    }
    if (w.pid <= 0) return;
    if (kill) ::kill(w.pid, SIGKILL);
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(w.pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // A reason recorded earlier wins: a worker killed for its silence is not reported as dead of a
    // signal. One that delivered everything gets no fate, whatever its exit status.
    if (got == w.pid && w.fate.empty() && w.reportedCount < static_cast<int>(w.attempts.size())) {
        w.fate = describeStatus(status);
    }
    w.pid = -1;
}

}  // namespace

std::vector<SimAttemptResult> runAttemptsInWorkers(int count, const SimWorkerOptions& options,
                                                   const SimAttemptFunction& play,
                                                   std::vector<std::string>& problems) {
    std::vector<std::string> notes;
    // The wrapper leaves the note empty, and the notes list is dropped on return.
    return runAttemptsInWorkers(
        count, options, [&play](int attempt, std::string&) { return play(attempt); }, problems, notes);
}

std::vector<SimAttemptResult> runAttemptsInWorkers(int count, const SimWorkerOptions& options,
                                                   const SimAttemptNoteFunction& play,
                                                   std::vector<std::string>& problems,
                                                   std::vector<std::string>& notes,
                                                   const std::function<void(int done)>& onProgress) {
    notes.assign(static_cast<std::size_t>(std::max(count, 0)), std::string());
    std::vector<SimAttemptResult> results(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) results[static_cast<std::size_t>(k)].attempt = k;
    if (count <= 0) return results;

    // Capping at count gives every worker at least one attempt; zero or negative jobs become 1.
    const int jobs = std::clamp(std::min(options.jobs, count), 1, kSimMaxJobs);
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        Worker& worker = workers[static_cast<std::size_t>(w)];
        worker.index = w;
        // With 7 attempts and 3 jobs the shares are 0, 3, 6 then 1, 4 then 2, 5.
        for (int k = w; k < count; k += jobs) worker.attempts.push_back(k);
        worker.reported.assign(worker.attempts.size(), false);
    }

    for (Worker& worker : workers) {
        int fds[2];
        if (::pipe(fds) != 0) {
            // Its fd stays -1, so the loop below passes over it and its attempts remain NOT_RUN.
            worker.fate = std::string("could not be started: ") + std::strerror(errno);
            continue;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            worker.fate = std::string("could not be started: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            continue;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Only this worker's own pipe stays open in it, so the others see their EOF.
            for (const Worker& other : workers) {
                if (other.fd >= 0) ::close(other.fd);
            }
            // Does not return, so the child never goes on to fork workers or enter the parent's
            // loop.
            runWorker(fds[1], worker.attempts, play);
        }
        ::close(fds[1]);
        worker.pid = pid;
        worker.fd = fds[0];
        worker.lastReport = Clock::now();
    }

    const auto silence = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(options.silenceLimitSeconds, 0.001)));
    for (;;) {
        std::vector<pollfd> polls;
        std::vector<Worker*> polled;
        Clock::time_point nearest = Clock::time_point::max();
        for (Worker& worker : workers) {
            if (worker.fd < 0) continue;
            polls.push_back({worker.fd, POLLIN, 0});
            polled.push_back(&worker);
            // The poll may sleep no longer than until the first worker reaches its limit.
            nearest = std::min(nearest, worker.lastReport + silence);
        }
        if (polls.empty()) break;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now()).count();
        // The cast to milliseconds rounds down, so one is added: with 2.7 ms left it waits 3 and
        // wakes past the deadline instead of spinning just before it. A deadline already past
        // gives 0, and a long one is waited out in rounds of at most a minute.
        const int timeoutMs = static_cast<int>(std::clamp<long long>(wait + 1, 0, 60'000));
        const int ready = ::poll(polls.data(), static_cast<nfds_t>(polls.size()), timeoutMs);
        // An interrupted poll falls through: no pipe is read, but the silence check still runs.
        if (ready < 0 && errno != EINTR) {
            for (Worker* worker : polled) {
                if (worker->fate.empty()) worker->fate = std::string("could not be watched: ") + std::strerror(errno);
                closeWorker(*worker, true);
            }
            break;
        }
        for (std::size_t i = 0; ready > 0 && i < polls.size(); ++i) {
            // A hangup is read as well, since results may still sit in the pipe of a worker that
            // has exited.
            if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            Worker& worker = *polled[i];
            // One read per worker and round; poll reports the pipe again while bytes remain, so a
            // long note arrives over several rounds.
            char buffer[4096];
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n > 0) {
                worker.pending.append(buffer, static_cast<std::size_t>(n));
                takeResults(worker, results, notes);
                if (onProgress) {
                    int done = 0;
                    for (const Worker& w : workers) done += w.reportedCount;
                    // Called after every read that brought bytes, so the same number can be heard
                    // again while a note is still incomplete.
                    onProgress(done);
                }
                // A worker that sends what it may not is no longer trusted with its attempts.
                if (!worker.fate.empty()) closeWorker(worker, true);
                continue;
            }
            closeWorker(worker, false);  // end of its pipe: it has finished or died
        }
        // Taken after the reads, so a result that has just arrived counts before its worker is
        // judged silent.
        const Clock::time_point now = Clock::now();
        for (Worker& worker : workers) {
            if (worker.fd < 0 || now < worker.lastReport + silence) continue;
            worker.fate = "sent no result for " + formatSeconds(options.silenceLimitSeconds) + " and was stopped";
            closeWorker(worker, true);
        }
    }

    for (const Worker& worker : workers) {
        // Missing results decide, not the exit status. If attempt 4 throws in the example of 7
        // attempts and 3 jobs, the line reads "worker 2 of 3 exited with status 4 after 1 of 2
        // attempts: 1 attempt not run (4)".
        if (worker.reportedCount == static_cast<int>(worker.attempts.size())) continue;
        const std::string fate = worker.fate.empty() ? "stopped early" : worker.fate;
        problems.push_back("worker " + std::to_string(worker.index + 1) + " of " + std::to_string(jobs) + " " +
                           fate + " after " + std::to_string(worker.reportedCount) + " of " +
                           std::to_string(worker.attempts.size()) + " attempts: " + listMissing(worker));
    }
    return results;
}
