/*
 * Moves the counters of one target: accept() lowers remaining, reserve() lowers unreserved, and
 * add() raises both. Each asks isAcceptable() first and changes nothing when it refuses.
 */
#include "level/LevelTarget.h"

#include <algorithm>
#include <limits>

#include "level/TargetCodes.h"

bool LevelTarget::isAcceptable(const CandyKind& kind) const { return isAcceptableForTargetCode(code, kind); }

// The leading :: reaches the free function; without it the name would find this member, which
// takes no code.
bool LevelTarget::isAcceptableForTarget(const CandyKind& kind) const { return ::isAcceptableForTarget(code, kind); }

bool LevelTarget::isAcceptable(const CandyKind&, const CandyKind&) const { return false; }

bool LevelTarget::accept(const CandyKind&, const CandyKind&) { return false; }

bool LevelTarget::reserve(const CandyKind&, const CandyKind&) { return false; }

bool LevelTarget::accept(const CandyKind& kind) {
    if (remaining <= 0 || !isAcceptable(kind)) return false;
    --remaining;
    return true;
}

bool LevelTarget::reserve(const CandyKind& kind) {
    if (unreserved <= 0 || !isAcceptable(kind)) return false;
    --unreserved;
    return true;
}

bool LevelTarget::add(const CandyKind& kind, unsigned n) {
    if (!isAcceptable(kind)) return false;
    // Saturate instead of overflowing: a target can never need more pieces than an int holds.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits before it is capped: 2147483640 plus 10 gives 2147483647.
    remaining = static_cast<int32_t>(std::min<int64_t>(kMax, int64_t{remaining} + n));
    added += n;
    unreserved = static_cast<int32_t>(std::min<int64_t>(kMax, int64_t{unreserved} + n));
    return true;
}
