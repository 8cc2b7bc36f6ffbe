// Unit tests play the rules headless without the generated art: a piece's layout that is
// missing calls back on the next frame, so rule timings in tests do not depend on how long an
// animation of the current art lasts. Tests that check the art itself point the generated root
// at the build's folder explicitly (tests/assets).
#include "engine/core/FileUtils.h"

namespace {

const bool kArtFree = [] {
    sugar::FileUtils::getInstance().setGeneratedRoot("/nonexistent/assets-generated");
    return true;
}();

}  // namespace
