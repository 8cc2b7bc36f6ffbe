// The bitmap font of the score labels and counts ("Font/fnt_common.fnt"): printable ASCII in a
// bold rounded face, white with a dark outline so a label's tint colours the glyphs and the
// outline keeps them readable on any background. Written as a text BMFont description and one
// PNG page.
#pragma once

#include <string>

namespace art {

// Writes Font/fnt_common.fnt and Font/fnt_common.png under outDir; false on a write error.
bool writeBitmapFont(const std::string& outDir);

}  // namespace art
