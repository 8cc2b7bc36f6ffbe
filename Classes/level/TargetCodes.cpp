/*
 * Translates target codes into the pieces they stand for. Two tables indexed by code give the
 * collected type and the name, and two free functions use them to decide whether a piece counts
 * for a target and whether it is worth aiming at.
 */
#include "level/TargetCodes.h"

namespace TargetCodes {
namespace {

// Collected type per code 0..34 (codes 1-6 are colours of plain candies, 7 both line pieces).
constexpr CandyType kCollected[kMaxCode + 1] = {
    CandyType::NONE,                                                    // 0
    CandyType::COLOR,      CandyType::COLOR,     CandyType::COLOR,      // 1-3
    CandyType::COLOR,      CandyType::COLOR,     CandyType::COLOR,      // 4-6
    CandyType::HORIZONTAL, CandyType::BOMB,      CandyType::RAINBOW,    // 7-9
    CandyType::JAR,        CandyType::DROP,      CandyType::DROP,       // 10-12
    CandyType::WOODEN_BOX, CandyType::COLOR_BOX, CandyType::FIREPLACE,  // 13-15
    CandyType::KEY,        CandyType::COMPASS,   CandyType::CROWN,      // 16-18
    CandyType::LETTER,     CandyType::CRYSTAL,   CandyType::IRON_BOX,   // 19-21
    CandyType::LAVA,       CandyType::BEAR,      CandyType::LAMP,       // 22-24
    CandyType::BUTTON,     CandyType::GOLDBAR,   CandyType::BIGCUP,     // 25-27
    CandyType::BOOK,       CandyType::UMBRELLA,  CandyType::GROUND,     // 28-30
    CandyType::TILE,       CandyType::JELLY,     CandyType::TIED,       // 31-33
    CandyType::FROZEN,                                                  // 34
};

// The position is the code, as in kCollected, so a new code needs an entry at the same place in
// both tables. An entry missing at the end would leave a null name.
constexpr const char* kNames[kMaxCode + 1] = {
    "?",       "green",  "blue",     "red",      "yellow",     "purple",    "orange",    "line",   "bomb",
    "rainbow", "jar",    "drop1",    "drop2",    "wooden_box", "color_box", "fireplace", "key",    "compass",
    "crown",   "letter", "crystal",  "iron_box", "lava",       "bear",      "lamp",      "button", "goldbar",
    "bigcup",  "book",   "umbrella", "ground",   "tile",       "jelly",     "tied",      "frozen",
};

}  // namespace

CandyType getCollectedType(int code) { return isValid(code) ? kCollected[code] : CandyType::NONE; }

// The piece that gives out the collected one, such as the vault for gold bars (26). NONE means the
// code has no such piece.
CandyType getReleaserType(int code) {
    switch (code) {
    case 16: return CandyType::KEYBAG;
    case 26: return CandyType::VAULT;
    case 28: return CandyType::BOOKSHELF;
    default: return CandyType::NONE;
    }
}

const char* getName(int code) { return isValid(code) ? kNames[code] : "?"; }

}  // namespace TargetCodes

bool isAcceptableForTargetCode(int code, const CandyKind& kind) {
    if (!TargetCodes::isValid(code)) return false;
    // The table says only COLOR for these codes, so the colour must match as well: code 3 takes
    // plain candies of colour 3.
    if (code <= 6) return kind.type == CandyType::COLOR && toInt(kind.color) == code;
    // The table holds just HORIZONTAL for code 7, so vertical pieces have to be let in here.
    if (code == 7) return kind.type == CandyType::HORIZONTAL || kind.type == CandyType::VERTICAL;
    // Codes 11 and 12 share the type DROP and differ only in extra.
    if (code == 11) return kind.type == CandyType::DROP && kind.extra == 1;
    if (code == 12) return kind.type == CandyType::DROP && kind.extra == 2;
    return kind.type == TargetCodes::getCollectedType(code);
}

bool isAcceptableForTarget(int code, const CandyKind& kind) {
    // Only a closed crown (state 0) can still be collected, so only it draws special pieces.
    if (code == 18) return kind.type == CandyType::CROWN && kind.extra == 0;
    if (isAcceptableForTargetCode(code, kind)) return true;
    const CandyType releaser = TargetCodes::getReleaserType(code);
    // The test for NONE keeps a piece of type NONE from matching codes without a releaser.
    return releaser != CandyType::NONE && kind.type == releaser;
}
