// InitCandyId: the 8-bit piece code of a level file's "layout" layer, and its mapping to
// CandyType. Level files cannot place keys, gold bars and books (other pieces release them);
// ground, floors and covers come through other fields of the square.
#pragma once

#include <cstdint>

#include "level/CandyType.h"

using InitCandyId = uint8_t;

inline constexpr int kInitCandyNone = 255;  // no piece on the square

// 0, 1 and 30-254 -> COLOR; 2, 3, 4 -> same value; 5-24 -> code + 1; 25-28 -> the big pieces
// 29-32; 29 -> PLANE; 255 -> NONE. Any value outside 0..255 also gives NONE.
CandyType getCandyTypeForInitId(int initCandyId);
