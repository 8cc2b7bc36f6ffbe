// The ranges the level reader accepts for the numbers of a level file. A value outside them
// makes the file not loadable: it would overflow a counter, allocate without bound or index
// outside a table further on. Codes that the format itself ignores (unknown target codes,
// colours outside 1-6 in the colour table) are skipped with a warning instead.
#pragma once

#include <cstdint>
#include <cstddef>
#include <limits>

namespace LevelFileLimits {

inline constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

inline constexpr int64_t kMaxMoveCount = 9999;      // "movecount"
inline constexpr int64_t kMaxTimeLimit = 3600;      // "time", seconds: an hour on one level is plenty
inline constexpr int64_t kMaxTargetCount = 9999;    // pieces of one target (drop targets queue that many)
inline constexpr int64_t kMaxColorWeight = 100000;  // file weight; stored x 10, so at most 1,000,000
inline constexpr int64_t kMaxScore = kMaxInt;       // star scores, 0 and up

// Map, layout and layout2 words are 32-bit patterns: any int32 or uint32 value.
inline constexpr int64_t kMinWord = kMinInt;
inline constexpr int64_t kMaxWord = std::numeric_limits<uint32_t>::max();

inline constexpr int kMaxGroundShape = 6;  // ground shapes 1-6
inline constexpr int kMaxPieceColor = 6;   // layout colours 0-6

inline constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;  // a level file is a few kilobytes

}  // namespace LevelFileLimits
