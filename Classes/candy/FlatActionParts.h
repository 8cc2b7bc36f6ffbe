// The pieces of the game's flat actions (a score label's rise, a piece's landing bounce): each
// does what a nest of delays, moves, turns and fades does, as one object, with the same sums
// and the same node updates, so that the flat action and the nest give the same floats on the
// same frames. PartClock is one part's time, StackedMove one move of a node, CurveMemo the values
// of an easing curve shared by actions that run in lockstep.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

namespace flat_action {

// The seconds one part has run, summed in double frame by frame as every interval action sums
// them, with the same end tolerance and the same leftover time.
struct PartClock {
    double elapsed = 0.0;

    // Adds dt; true once the part has reached its end.
    bool advance(float dt, float duration) {
        elapsed += static_cast<double>(dt);
        return elapsed + sugar::Action::TIME_EPSILON >= static_cast<double>(duration);
    }
    // Progress 0..1 before the end.
    float progress(float duration) const { return static_cast<float>(elapsed / static_cast<double>(duration)); }
    // The part of the last frame's time that lay beyond the end, for the next part.
    double surplus(float duration) const { return std::max(0.0, elapsed - static_cast<double>(duration)); }
};

// A move by `delta` from where the node stands at its start. Moves others make meanwhile are
// carried along instead of fought; progress 1 puts it exactly on its end point: start + delta,
// worked out when it is reached (the same sum of the same numbers as at the start, one field
// less to carry through every frame), or the point a move to a place was given.
struct StackedMove {
    sugar::Vec2 start;
    sugar::Vec2 previous;
    sugar::Vec2 others;  // moves made by others since the start
    // Whether others have moved the node at all since the start. Nearly no move meets another,
    // so the common frame tests this flag instead of comparing `others` with zero; once set,
    // the comparison decides as before (moves that cancel out leave `others` at zero again).
    bool othersMoved = false;

    void begin(const sugar::Node& node) {
        start = node.getPosition();
        previous = start;
        others = sugar::Vec2::ZERO;
        othersMoved = false;
    }

    // A move by `delta` (the same on every frame).
    void apply(sugar::Node& node, const sugar::Vec2& delta, float t) {
        place(node, t == 1.0f ? start + delta : start + delta * t);
    }
    // A move to `end`, `delta` being end - start: exactly on `end` at progress 1.
    void applyTo(sugar::Node& node, const sugar::Vec2& end, const sugar::Vec2& delta, float t) {
        place(node, t == 1.0f ? end : start + delta * t);
    }

private:
    void place(sugar::Node& node, const sugar::Vec2& base) {
        const sugar::Vec2 current = node.getPosition();
        if (current != previous) {
            others += current - previous;
            othersMoved = true;
        }
        const sugar::Vec2 next = !othersMoved || others == sugar::Vec2::ZERO ? base : base + others;
        node.setPosition(next);
        previous = next;
    }
};

}  // namespace flat_action

namespace flat_action {

// A curve's values by frame, for the many actions that run in lockstep from their start (every
// score label of a cascade sees the same frame times, so the same progress values): the value
// for frame i is remembered together with the exact progress it was computed for, and given
// again only for those very bits. Anything else (another frame time, frames past N) is computed
// afresh, so the result is always exactly Curve(t). Keep one per thread.
template <float (*Curve)(float), unsigned N>
class CurveMemo {
public:
    float at(unsigned frame, float t) {
        if (frame >= N) return Curve(t);
        Entry& entry = entries_[frame];
        const std::uint32_t key = std::bit_cast<std::uint32_t>(t);
        if (!entry.filled || entry.key != key) entry = Entry{key, Curve(t), true};
        return entry.value;
    }

private:
    struct Entry {
        std::uint32_t key;
        float value;
        bool filled;
    };
    Entry entries_[N] = {};
};

}  // namespace flat_action
