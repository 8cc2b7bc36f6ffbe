// Progress of a long run on the terminal: attempts done of all, the rate and the time left,
// redrawn in place on one line at most a few times a second and cleared at the end. Disabled
// (it writes nothing at all) when the stream is not a terminal, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

class SimProgress {
public:
    // `label` starts the line ("level 3.txt"); `total` attempts are expected.
    SimProgress(std::ostream* terminal, std::string label, int total);
    ~SimProgress();
    SimProgress(const SimProgress&) = delete;
    SimProgress& operator=(const SimProgress&) = delete;

    void update(int done);
    // Clears the line; called by the destructor too.
    void finish();

    // The text of the line for `done` of `total` after `seconds` of wall time:
    // "level 3.txt: 120/200 attempts, 45.2 per second, 2 s left".
    static std::string line(const std::string& label, int done, int total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    std::ostream* out;  // null: disabled
    std::string label;
    int total;
    Clock::time_point start;
    Clock::time_point lastDrawn;
    std::size_t drawnWidth = 0;
};

// The standard error stream when it is a terminal and `err` is it; else null.
std::ostream* simTerminal(std::ostream& err);
