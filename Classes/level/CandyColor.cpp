/*
 * Looks up the tint and the name of a colour in two tables that share the colour's number as
 * index, so both must keep the order of the enum.
 */
#include "level/CandyColor.h"

const CandyTint gCandyColors[kCandyColorCount + 1] = {
    {255, 255, 255},  // NONE
    {0, 123, 0},      // GREEN
    {16, 99, 215},    // BLUE
    {195, 8, 21},     // RED
    {224, 183, 19},   // YELLOW
    {134, 15, 190},   // PURPLE
    {231, 82, 17},    // ORANGE
};

CandyTint getCandyTint(CandyColor color) {
    // The check comes before the table access, so 7 or -1 gives entry 0.
    const int c = toInt(color);
    return (c >= 0 && c <= kCandyColorCount) ? gCandyColors[c] : gCandyColors[0];
}

const char* getCandyColorName(CandyColor color) {
    static const char* const kNames[kCandyColorCount + 1] = {"none",   "green",  "blue",  "red",
                                                             "yellow", "purple", "orange"};
    const int c = toInt(color);
    return (c >= 0 && c <= kCandyColorCount) ? kNames[c] : "?";
}
