/*
 * Measures the memory of the process, with the method for peaks chosen at compile time. Ordinary
 * builds use the kernel's resident sizes; builds under AddressSanitizer count live heap bytes
 * through allocator hooks. A measurement calls startSimPeak, does the work, then calls
 * simPeakRiseBytes, which subtracts the starting figure. That figure is a single global, so a
 * second start replaces the first and measurements cannot nest.
 */
#include "sim/SimMemory.h"

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <atomic>
#include <mutex>

// The sanitizer runtime's allocator interface (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

// "VmRSS:     1234 kB" -> 1234 * 1024.
bool readKiBLine(const std::string& line, const char* key, int64_t& out) {
    const std::size_t length = std::strlen(key);
    if (line.compare(0, length, key) != 0) return false;
    long long kib = 0;
    if (std::sscanf(line.c_str() + length, " %lld", &kib) != 1 || kib < 0) return false;
    out = static_cast<int64_t>(kib) * 1024;
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// Live bytes counted by the allocator's hooks from when they were installed, and their highest.
std::atomic<int64_t> gHookedLive{0};
std::atomic<int64_t> gHookedPeak{0};
int64_t gHookedStart = 0;

void onMalloc(const volatile void*, std::size_t size) {
    // fetch_add returns the count before the addition, so the size is added once more to get the
    // total that includes this block.
    const int64_t live = gHookedLive.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t peak = gHookedPeak.load();
    // A failed exchange reloads `peak`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    while (live > peak && !gHookedPeak.compare_exchange_weak(peak, live)) {
    }
}

// Blocks from before the hooks were installed are subtracted too, so the count may drop below
// zero; only differences from gHookedStart are used.
void onFree(const volatile void* block) {
    gHookedLive.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(block)));
}
#else
int64_t gResidentStart = 0;
#endif

}  // namespace

std::optional<SimMemory> readSimMemory() {
    std::ifstream status("/proc/self/status");
    if (!status) return std::nullopt;
    SimMemory memory;
    bool resident = false;
    bool peak = false;
    for (std::string line; std::getline(status, line);) {
        // The call stands left of the ||, so each line is tried, and a flag once set survives the
        // lines that do not match.
        resident = readKiBLine(line, "VmRSS:", memory.residentBytes) || resident;
        peak = readKiBLine(line, "VmHWM:", memory.peakResidentBytes) || peak;
    }
    if (!resident || !peak) return std::nullopt;
    return memory;
}

bool resetSimPeakResident() {
    // Writing 5 resets the peak resident size to the present one (Linux 4.0 and later).
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Forces the write out now, so that a refusal by the kernel shows in the stream's state
    // returned below.
    clear.flush();
    return static_cast<bool>(clear);
}

int64_t simHeapInUseBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = ::mallinfo2();
    // Large blocks that glibc maps separately are missing from uordblks and are counted in hblkhd.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

bool simUnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

void startSimPeak() {
#if defined(__SANITIZE_ADDRESS__)
    static std::once_flag installed;
    // Installing the hooks again would count each block more than once.
    std::call_once(installed, [] { __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree); });
    gHookedStart = gHookedLive.load();
    gHookedPeak.store(gHookedStart);
#else
    resetSimPeakResident();
    const std::optional<SimMemory> now = readSimMemory();
    gResidentStart = now ? now->residentBytes : 0;
#endif
}

int64_t simPeakRiseBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return gHookedPeak.load() - gHookedStart;
#else
    const std::optional<SimMemory> now = readSimMemory();
    // Starting at 200 MiB and peaking at 260 MiB gives 60 MiB; 0 also stands for figures that
    // cannot be read.
    return now ? now->peakResidentBytes - gResidentStart : 0;
#endif
}
