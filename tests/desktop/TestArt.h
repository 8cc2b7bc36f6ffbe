// A tiny asset folder for the window tests, written by the test itself: the starter catalogue
// (below), one atlas page with six candy frames (each colour its own shape) and the two floor
// plates, and the plain-candy layout files that show them. Enough to see a real board drawn by
// the real renderer, and to notice when a sprite goes missing or moves.
#pragma once

#include <string>

namespace desktop_test {

// Side of one frame in the test atlas, in pixels.
constexpr int kTestFrameSide = 32;

// Writes the folder (created if needed); false with a message on a write error.
bool writeTestAssets(const std::string& root, std::string& error);

// How many levels the game first shipped with (tests/fixtures/levels/starter/1.txt ... 23.txt).
constexpr int kStarterLevelCount = 23;

// Writes those levels as the catalogue of the asset folder `root`: level/1.txt ... 23.txt and a
// level/levels.txt that lists them. A test that plays "level N" through the start dialog and pins
// what the board does gets the same boards whatever the game's own catalogue holds; as the
// override folder of a run (MATCH3_ASSET_OVERRIDES) it stands in for the catalogue alone and the
// rest of the game's assets stay. False with a message on a read or write error.
bool writeStarterCatalogue(const std::string& root, std::string& error);

// A fresh, empty temporary folder for one test.
std::string makeTempDir(const std::string& tag);

}  // namespace desktop_test
