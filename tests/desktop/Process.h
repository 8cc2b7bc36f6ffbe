// Runs a program for a test and collects what it printed and how it ended: the game binary
// headless, or under xvfb-run with a virtual display and software GL. A run that outlives its
// bound is killed and reported, so a hanging program fails the test instead of stalling it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace desktop_test {

struct ProcessResult {
    int exitCode = -1;  // -1: did not start or was killed
    bool timedOut = false;
    std::string out, err;
};

// Seconds a child may run before it is killed (a safety bound, not a measurement).
constexpr int kProcessLimitSeconds = 240;

ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

// The game binary of this build.
std::string gameBinary();
// xvfb-run with a screen big enough for any window the tests open, then argv.
std::vector<std::string> underXvfb(const std::vector<std::string>& argv);

}  // namespace desktop_test
