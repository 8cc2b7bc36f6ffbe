#include "level/CandySpriteFrameName.h"

namespace {

using NameBuffer = char[96];

// `pattern` with its one "%d" replaced by `value` in decimal, as printf writes it. Written by hand:
// a new piece takes a look every few frames, and printf's machinery cost more than the piece's
// other set-up. Every pattern below is far shorter than the buffer.
const char* format(NameBuffer& buffer, const char* pattern, int value) {
    char* out = buffer;
    while (!(pattern[0] == '%' && pattern[1] == 'd')) *out++ = *pattern++;
    pattern += 2;
    // Digits of the magnitude, taken in unsigned arithmetic so that the lowest int has one too.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *out++ = '-';
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    while (count > 0) *out++ = digits[--count];
    while (*pattern != '\0') *out++ = *pattern++;
    *out = '\0';
    return buffer;
}

// The name as a literal, or formatted into the caller's buffer: no string is built, so that
// pieces taking a new look many times a move need no allocation for it.
const char* frameName(const CandyKind& kind, NameBuffer& buffer) {
    const int colorIndex = toInt(kind.color) - 1;  // asset names count colours from 0
    switch (kind.type) {
    case CandyType::COLOR: return format(buffer, "effect/normal_%d.csb", colorIndex);
    case CandyType::HORIZONTAL: return format(buffer, "effect/hori_%d.csb", colorIndex);
    case CandyType::VERTICAL: return format(buffer, "effect/vert_%d.csb", colorIndex);
    case CandyType::BOMB: return "effect/bomb_new.csb";  // the colour is a picture inside it
    case CandyType::PLANE: return "effect/plane.csb";
    case CandyType::JAR:
        if (kind.color == CandyColor::NONE) return "images/plist/img_candy/pot-normal.png";
        return format(buffer, "images/plist/img_candy/pot-%d.png", colorIndex);
    case CandyType::COLOR_BOX: return format(buffer, "images/plist/img_candy/box_1-color_%d.png", colorIndex);
    case CandyType::PADLOCK: return "effect/padlock.csb";
    case CandyType::TIMEBOMB: return format(buffer, "effect/timeBomb_%d.csb", colorIndex);
    case CandyType::RAINBOW: return "effect/rainbow.csb";
    case CandyType::STONE: return "images/plist/img_candy/mbox_4.png";
    case CandyType::DROP: return format(buffer, "effect/drop%d.csb", kind.extra);
    // The box shows its strength 1-3; a stronger box from a level file keeps the picture of the
    // strongest, since "box_4" is the iron box, which would promise a box that never breaks.
    case CandyType::WOODEN_BOX:
        return format(buffer, "images/plist/img_candy/box_%d.png", kind.extra < 1 ? 1 : kind.extra > 3 ? 3 : kind.extra);
    case CandyType::FIREPLACE: return "effect/fireplace.csb";
    case CandyType::KEYBAG: return "effect/keybag.csb";
    case CandyType::COMPASS: return "images/plist/img_candy/nachimpan.png";
    case CandyType::CROWN: return "effect/crown.csb";
    case CandyType::LETTER: return format(buffer, "images/plist/img_candy/letter%d.png", kind.extra);
    case CandyType::CRYSTAL: return "effect/crystal.csb";
    case CandyType::IRON_BOX: return "images/plist/img_candy/box_4.png";
    case CandyType::LAVA: return "images/plist/img_candy/lava.png";
    case CandyType::MIRROR: return "images/plist/img_candy/mirror.png";
    case CandyType::BEAR: return format(buffer, "images/plist/img_candy/bear_%d.png", kind.extra);
    case CandyType::LAMP: return "effect/lamp.csb";
    case CandyType::BUTTON: return "effect/button.csb";
    case CandyType::KEY: return "images/plist/img_candy/key.png";
    case CandyType::GOLDBAR: return "images/plist/img_candy/glod_bar.png";
    case CandyType::BOOK: return format(buffer, "images/plist/img_candy/book_%d.png", colorIndex);
    // A big piece is drawn by its master cell; the cells it covers show nothing of their own.
    case CandyType::VAULT: return kind.extra == 0 ? "effect/vault.csb" : "";
    case CandyType::BIGCUP: return kind.extra == 0 ? "effect/block_escape-big.csb" : "";
    case CandyType::BOOKSHELF: return kind.extra == 0 ? "effect/bookshelf.csb" : "";
    case CandyType::UMBRELLA: return kind.extra == 0 ? "effect/umbrella.csb" : "";
    case CandyType::GROUND:
        if (kind.extra == 3) return "effect/ground2.csb";
        if (kind.extra == 4 || kind.extra == 5) return "effect/ground3.csb";
        if (kind.extra == 6) return "effect/ground4.csb";
        return "effect/ground1.csb";
    case CandyType::TILE: return "images/plist/img_candy/mbox_3.png";
    case CandyType::JELLY: return format(buffer, "images/plist/img_candy/jelly_%d.png", kind.extra);
    case CandyType::ICE_COOKIE: return format(buffer, "images/plist/img_candy/ice_cookie_%d.png", kind.extra);
    case CandyType::FROZEN: return format(buffer, "images/plist/img_candy/ice_%d.png", kind.extra);
    case CandyType::TIED: return format(buffer, "images/plist/img_candy/prison_%d.png", kind.extra);
    case CandyType::CHAINED: return "effect/chain.csb";
    default: return "";
    }
}

}  // namespace

std::string getCandySpriteFrameName(const CandyKind& kind) {
    NameBuffer buffer;
    return frameName(kind, buffer);
}

void assignCandySpriteFrameName(const CandyKind& kind, std::string& out) {
    NameBuffer buffer;
    out.assign(frameName(kind, buffer));
}
