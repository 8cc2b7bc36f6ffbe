#include "level/InitCandyId.h"

CandyType getCandyTypeForInitId(int id) {
    if (id < 0 || id >= kInitCandyNone) return CandyType::NONE;      // 255: no piece; others unknown
    if (id >= 2 && id <= 4) return static_cast<CandyType>(id);       // line pieces and bomb
    if (id >= 5 && id <= 24) return static_cast<CandyType>(id + 1);  // JAR .. BUTTON
    switch (id) {
    case 25: return CandyType::VAULT;
    case 26: return CandyType::BIGCUP;
    case 27: return CandyType::BOOKSHELF;
    case 28: return CandyType::UMBRELLA;
    case 29: return CandyType::PLANE;
    default: return CandyType::COLOR;  // 0, 1 and every code from 30 to 254
    }
}
