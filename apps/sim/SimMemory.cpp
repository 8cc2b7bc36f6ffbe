#include "sim/SimMemory.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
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

}  // namespace

std::optional<SimMemory> readSimMemory() {
    std::ifstream status("/proc/self/status");
    if (!status) return std::nullopt;
    SimMemory memory;
    bool resident = false;
    bool peak = false;
    for (std::string line; std::getline(status, line);) {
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
    clear.flush();
    return static_cast<bool>(clear);
}

int64_t simHeapInUseBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = ::mallinfo2();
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
