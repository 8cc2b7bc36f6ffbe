/*
 * Text, calendar and direction helpers that touch no node and keep no state between calls. The
 * text helpers format into stack buffers through snprintf, which is given the buffer's size. The
 * day helpers share toLocal, so their answers depend on the process's time zone.
 */
#include "pro/Util.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pro {

std::string Util::getString(int n) { return std::to_string(n); }

std::string Util::getCommaString(int n, const char* separator) {
    const char* sep = separator != nullptr ? separator : "";
    const int64_t v = n;
    // Widened to 64 bits first, because the magnitude of -2147483648 does not fit an int.
    const int64_t a = std::llabs(v);
    char buffer[64];
    if (a <= 999) {
        std::snprintf(buffer, sizeof buffer, "%d", n);
    } else if (a <= 999999) {
        // The first group comes from v, whose division truncates toward zero and keeps the sign;
        // later groups come from a, so no second minus appears: -1005 gives -1 and 005.
        std::snprintf(buffer, sizeof buffer, "%lld%s%03lld", static_cast<long long>(v / 1000), sep,
                      static_cast<long long>(a % 1000));
    } else if (a <= 999999999) {
        std::snprintf(buffer, sizeof buffer, "%lld%s%03lld%s%03lld", static_cast<long long>(v / 1000000), sep,
                      static_cast<long long>(a / 1000 % 1000), sep, static_cast<long long>(a % 1000));
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld%s%03lld%s%03lld%s%03lld", static_cast<long long>(v / 1000000000),
                      sep, static_cast<long long>(a / 1000000 % 1000), sep, static_cast<long long>(a / 1000 % 1000),
                      sep, static_cast<long long>(a % 1000));
    }
    return buffer;
}

std::string Util::getTimeString(int seconds, bool padMinutes) {
    const int s = seconds < 0 ? 0 : seconds;
    char buffer[32];
    if (s > 3599) {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, padMinutes ? "%02d:%02d" : "%d:%02d", s / 60, s % 60);
    }
    return buffer;
}

namespace {

// Fills the caller's struct, so isSameDay can hold two dates at once.
bool toLocal(std::time_t t, std::tm& out) { return localtime_r(&t, &out) != nullptr; }

}  // namespace

bool Util::isSameDay(std::time_t t1, std::time_t t2) {
    std::tm a{};
    std::tm b{};
    if (!toLocal(t1, a) || !toLocal(t2, b)) return false;
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

bool Util::isNextDay(std::time_t t1, std::time_t t2) { return isSameDay(t1 + 86400, t2); }

std::time_t Util::getTodayRemainTime(std::time_t now) {
    std::tm tomorrow{};
    if (!toLocal(now + 86400, tomorrow)) return 0;
    tomorrow.tm_hour = 0;
    tomorrow.tm_min = 0;
    tomorrow.tm_sec = 0;
    tomorrow.tm_isdst = -1;  // let the library decide whether midnight is in summer time
    const std::time_t midnight = std::mktime(&tomorrow);
    // 0 also stands for a failed conversion.
    return midnight == static_cast<std::time_t>(-1) ? 0 : midnight - now;
}

Direction Util::getDirection(const sugar::Vec2& v) {
    if (std::abs(v.y) >= std::abs(v.x)) {
        if (v.y > 0) return DIR_UP;
        if (v.y < 0) return DIR_DOWN;
        return DIR_NONE;
    }
    // Here |x| exceeds |y|, so x is not zero: (3, -2) gives DIR_RIGHT, while (2, -2) was already
    // taken as DIR_DOWN.
    return v.x > 0 ? DIR_RIGHT : DIR_LEFT;
}

}  // namespace pro
