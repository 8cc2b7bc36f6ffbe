// The memory of this process as the kernel counts it (/proc/self/status): resident now and at
// its peak, and the peak set back to now (/proc/self/clear_refs), so that the peak of one
// attempt can be read in a process that played others before. Under AddressSanitizer the
// resident size also holds the sanitizer's shadow and its quarantine of freed blocks, which grow
// for a while whatever the game does; there the heap in use (the allocator's count of live
// bytes, quarantine excluded) is the figure that shows an attempt's peak and any growth.
#pragma once

#include <cstdint>
#include <optional>

struct SimMemory {
    int64_t residentBytes = 0;      // VmRSS
    int64_t peakResidentBytes = 0;  // VmHWM: the highest resident size since the start or the last reset
};

// Nothing when /proc/self/status cannot be read (not Linux, or no /proc).
std::optional<SimMemory> readSimMemory();
// Sets the peak back to the resident size now; false when the kernel does not allow it.
bool resetSimPeakResident();
// Bytes of the heap in use by live blocks.
int64_t simHeapInUseBytes();
// True in a build under AddressSanitizer.
bool simUnderAddressSanitizer();

// The peak of one stretch of work: from startSimPeak, how far the resident size (under
// AddressSanitizer: the heap in use) rose at its highest. Single-threaded use: the figure is
// the process's.
void startSimPeak();
int64_t simPeakRiseBytes();
