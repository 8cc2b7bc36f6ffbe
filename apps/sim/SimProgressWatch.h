// Whether an attempt that keeps running makes progress, checked now and then: progress is a
// change of what the progress digest covers (score, moves, targets, ...), or a board whose pieces
// stand in a way not seen since that last changed; pieces that only pass back and forth make none.
// The board is taken as words at each change of progress but digested only if a later check
// without progress compares with it, as few do.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "sim/SimDigest.h"

class SimProgressWatch {
public:
    // `take(words)` fills the words of the board now and returns true, or returns false when
    // there is no board (which counts as one more arrangement).
    template <class Take>
    void begin(std::uint64_t progress, const Take& take) {
        progress_ = progress;
        seen_.clear();
        hold(take);
    }

    // True when this check shows progress.
    template <class Take>
    bool check(std::uint64_t progress, const Take& take) {
        if (progress != progress_) {
            begin(progress, take);
            return true;
        }
        if (holding_) {
            seen_.insert(heldIsBoard_ ? digestSimBoardWords(held_) : SimDigest().value);
            holding_ = false;
        }
        SimBoardWords now;
        const bool isBoard = take(now);
        return seen_.insert(isBoard ? digestSimBoardWords(now) : SimDigest().value).second;
    }

private:
    template <class Take>
    void hold(const Take& take) {
        heldIsBoard_ = take(held_);
        holding_ = true;
    }

    std::uint64_t progress_ = 0;
    std::unordered_set<std::uint64_t> seen_;  // digests of the boards seen since progress_ changed
    SimBoardWords held_;                      // the board when progress_ changed, until digested
    bool heldIsBoard_ = false;
    bool holding_ = false;
};
