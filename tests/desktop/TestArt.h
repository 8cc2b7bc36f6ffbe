// A tiny asset folder for the window tests, written by the test itself: the catalogue levels it
// needs, one atlas page with six candy frames (each colour its own shape) and the two floor
// plates, and the plain-candy layout files that show them. Enough to see a real board drawn by
// the real renderer, and to notice when a sprite goes missing or moves.
#pragma once

#include <string>

namespace desktop_test {

// Side of one frame in the test atlas, in pixels.
constexpr int kTestFrameSide = 32;

// Writes the folder (created if needed); false with a message on a write error.
bool writeTestAssets(const std::string& root, std::string& error);

// A fresh, empty temporary folder for one test.
std::string makeTempDir(const std::string& tag);

}  // namespace desktop_test
