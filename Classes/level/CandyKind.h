// CandyKind: the identity of a piece, four 32-bit integers copied by value. There is no
// general equality: code that compares kinds compares exactly the fields it names (targets
// compare type and sometimes colour or extra, buttons compare type and group).
#pragma once

#include <cstdint>

#include "level/CandyColor.h"
#include "level/CandyType.h"

struct CandyKind {
    CandyType type = CandyType::NONE;
    CandyColor color = CandyColor::NONE;
    int32_t extra = 0;  // variant or strength, by type; 0 on a big piece's master cell, 1 elsewhere
    int32_t group = 0;  // link group; only buttons use it
};
