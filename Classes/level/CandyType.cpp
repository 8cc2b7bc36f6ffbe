/*
 * Turns a type into its name through a table indexed by the type's number, so the names must stand
 * in enum order.
 */
#include "level/CandyType.h"

const char* getCandyTypeName(CandyType type) {
    // A missing name would still compile: the last entry would then be a null pointer, returned as
    // it is.
    static const char* const kNames[kCandyTypeCount] = {
        "NONE",     "COLOR",    "HORIZONTAL", "VERTICAL", "BOMB",       "PLANE",      "JAR",       "COLOR_BOX",
        "PADLOCK",  "TIMEBOMB", "RAINBOW",    "STONE",    "DROP",       "WOODEN_BOX", "FIREPLACE", "KEYBAG",
        "COMPASS",  "CROWN",    "LETTER",     "CRYSTAL",  "IRON_BOX",   "LAVA",       "MIRROR",    "BEAR",
        "LAMP",     "BUTTON",   "KEY",        "GOLDBAR",  "BOOK",       "VAULT",      "BIGCUP",    "BOOKSHELF",
        "UMBRELLA", "GROUND",   "TILE",       "JELLY",    "ICE_COOKIE", "FROZEN",     "TIED",      "CHAINED",
    };
    const int t = toInt(type);
    return (t >= 0 && t < kCandyTypeCount) ? kNames[t] : "?";
}
