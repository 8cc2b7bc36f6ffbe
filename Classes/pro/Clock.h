// The one wall clock of the game: Unix seconds for play time, lives, daily bonus, streak and
// challenge periods. Nothing else in the game reads the system time, so a test (or a replay)
// can fix the clock and move it by hand. Main thread only.
#pragma once

#include <cstdint>

namespace pro {

class Clock {
public:
    // Seconds since the Unix epoch: the fixed time while one is set, else the system time.
    static int64_t now();

    // Freezes the clock at the given time (seconds since the epoch) until useSystemTime().
    static void setFixedTime(int64_t seconds);

    // Moves a fixed clock on by the given seconds; a running system clock is left alone.
    static void advance(int64_t seconds);

    // Back to the system time.
    static void useSystemTime();

    static bool isFixed();
};

}  // namespace pro
