// The asset that shows a kind of piece: names ending in ".csb" are animated layout files of the
// editor, all others are sprite-frame names of a loaded sprite sheet. Unknown types and the
// covered cells of big pieces give the empty name.
#pragma once

#include <string>

#include "level/CandyKind.h"

std::string getCandySpriteFrameName(const CandyKind& kind);
// The same name, written over `out` (whose storage is reused when it is large enough).
void assignCandySpriteFrameName(const CandyKind& kind, std::string& out);
