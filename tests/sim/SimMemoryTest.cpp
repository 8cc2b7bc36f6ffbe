// The memory figures the soak checks: the peak resident size, once set back, rises with what
// an attempt touches and not with what came before, and the heap in use falls back when the
// blocks are freed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "sim/SimMemory.h"

namespace {

constexpr std::size_t kBlockBytes = 24u << 20;

TEST(SimMemoryTest, ThePeakSetBackRisesWithWhatIsTouchedAfter) {
    // A big block touched first raises the peak; set back, the peak no longer holds it.
    {
        std::unique_ptr<char[]> before(new char[kBlockBytes]);
        std::memset(before.get(), 1, kBlockBytes);
    }
    ASSERT_TRUE(resetSimPeakResident());
    const std::optional<SimMemory> start = readSimMemory();
    ASSERT_TRUE(start);
    EXPECT_GT(start->residentBytes, 0);
    EXPECT_LT(start->peakResidentBytes - start->residentBytes, static_cast<int64_t>(kBlockBytes / 2));

    const int64_t heapBefore = simHeapInUseBytes();
    std::unique_ptr<char[]> block(new char[kBlockBytes]);
    std::memset(block.get(), 2, kBlockBytes);
    EXPECT_GE(simHeapInUseBytes() - heapBefore, static_cast<int64_t>(kBlockBytes));
    const std::optional<SimMemory> touched = readSimMemory();
    ASSERT_TRUE(touched);
    EXPECT_GE(touched->peakResidentBytes - start->residentBytes, static_cast<int64_t>(kBlockBytes * 9 / 10));
    EXPECT_GE(touched->peakResidentBytes, touched->residentBytes);
    block.reset();
    EXPECT_LT(simHeapInUseBytes() - heapBefore, static_cast<int64_t>(1u << 20));
}

}  // namespace
