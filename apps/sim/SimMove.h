// A player's move for the headless simulator: a drag from the centre of one cell one cell width
// towards a side, or a double tap on a cell, and the text form "R,C,DIR" used on the command
// line and in move files ("3,4,right", "7,2,tap"). Parsing checks every number and word and
// reports the first bad token by its place; it never throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pro/Direction.h"

struct SimMove {
    int row = 0;                              // 0-9 from the top of the grid
    int col = 0;                              // 0-8 from the left
    pro::Direction direction = pro::DIR_NONE;  // the drag's side; DIR_NONE for a double tap

    bool isTap() const { return direction == pro::DIR_NONE; }
    bool operator==(const SimMove&) const = default;
};

// "R,C,DIR" with DIR one of up, down, left, right, tap.
std::string formatSimMove(const SimMove& move);

// Parses moves separated by white space (spaces, tabs, new lines); text from '#' to the end of
// a line is a comment. On a bad token returns false with `error` naming it ("move 3 \"4,9,up\":
// column 9 is outside 0-8") and leaves `out` unchanged.
bool parseSimMoves(std::string_view text, std::vector<SimMove>& out, std::string& error);

inline constexpr std::size_t kMaxMovesFileBytes = 1024 * 1024;

// Reads a move file (at most 1 MiB) and parses it; the error names the file.
bool readSimMovesFile(const std::string& path, std::vector<SimMove>& out, std::string& error);
