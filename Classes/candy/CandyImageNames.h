// The picture names of piece kinds, remembered per thread: every piece that comes out of the
// pool takes the look of its new kind, and formatting the name anew each time cost more than the
// rest of the new look. The names are those of assignCandySpriteFrameName, character for character.
#pragma once

#include <string>

#include "level/CandyKind.h"

namespace candy_image_names {

// The name of the kind's picture. The reference holds until the next call on this thread (a
// later kind may take its slot): copy it before asking again.
const std::string& nameFor(const CandyKind& kind);

}  // namespace candy_image_names
