/*
 * Serves either the system time or a stored number of seconds, chosen by a flag.
 */
#include "pro/Clock.h"

#include <ctime>

namespace pro {

namespace {
bool gClockFixed = false;
int64_t gFixedSeconds = 0;
}  // namespace

int64_t Clock::now() {
    if (gClockFixed) return gFixedSeconds;
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setFixedTime(int64_t seconds) {
    gClockFixed = true;
    gFixedSeconds = seconds;
}

void Clock::advance(int64_t seconds) {
    if (gClockFixed) gFixedSeconds += seconds;
}

// The stored seconds remain but go unread until setFixedTime overwrites them.
void Clock::useSystemTime() { gClockFixed = false; }

bool Clock::isFixed() { return gClockFixed; }

}  // namespace pro
