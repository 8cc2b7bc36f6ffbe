/*
 * Redraws a counter in place on one terminal line. Each draw goes back to the line's start with a
 * carriage return, and drawnWidth remembers how many characters stand there, so that a shorter
 * text or the final clearing can blank them. A null stream turns drawing and clearing into no-ops.
 */
#include "sim/SimProgress.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include <unistd.h>

namespace {

// Redrawing more often than this only makes the terminal flicker.
constexpr double kRedrawSeconds = 0.2;

}  // namespace

std::ostream* simTerminal(std::ostream& err) {
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1 ? &err : nullptr;
}

SimProgress::SimProgress(std::ostream* terminal, std::string name, int count)
    : out(terminal), label(std::move(name)), total(count), start(Clock::now()), lastDrawn(start) {}

SimProgress::~SimProgress() { finish(); }

std::string SimProgress::line(const std::string& label, int done, int total, double seconds) {
    char text[160];
    const double rate = seconds > 0.0 ? done / seconds : 0.0;
    // Without a finished attempt there is no rate to divide by, so only the count is shown. With
    // 120 of 200 done in 2.65 s the rate is 45.3, and 80 / 45.3 prints as "2 s left".
    if (done > 0 && rate > 0.0) {
        const double left = (total - done) / rate;
        std::snprintf(text, sizeof text, ": %d/%d attempts, %.1f per second, %.0f s left", done, total, rate, left);
    } else {
        std::snprintf(text, sizeof text, ": %d/%d attempts", done, total);
    }
    return label + text;
}

void SimProgress::update(int done) {
    if (!out) return;
    const Clock::time_point now = Clock::now();
    // The final count skips the time check, so the line can still reach its total.
    if (done < total && std::chrono::duration<double>(now - lastDrawn).count() < kRedrawSeconds) return;
    lastDrawn = now;
    const std::string text = line(label, done, total, std::chrono::duration<double>(now - start).count());
    *out << '\r' << text;
    if (text.size() < drawnWidth) *out << std::string(drawnWidth - text.size(), ' ');
    drawnWidth = text.size();
    out->flush();
}

void SimProgress::finish() {
    if (!out || drawnWidth == 0) return;
    *out << '\r' << std::string(drawnWidth, ' ') << '\r';
    out->flush();
    drawnWidth = 0;
}
