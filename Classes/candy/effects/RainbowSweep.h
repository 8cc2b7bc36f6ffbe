// The rainbow's effects. The colour sweep sends a beam to every standing piece of one colour and
// takes them all, or first turns each into the special piece of the rainbow's combination (bomb,
// plane or line piece), which then goes off one after the other. Two rainbows together take
// every piece of the board, nearest first. The board's busy count holds the turn while the
// rainbow plays.
#pragma once

#include "board/BoardTypes.h"
#include "level/CandyColor.h"
#include "pro/IntVec2.h"

class Board;
class CandySprite;

namespace effects {

// Seconds the colour sweep and the whole-board sweep hold the board (and keep the rainbow).
inline constexpr float kColorSweepSeconds = 1.6666666f;
inline constexpr float kBoardSweepSeconds = 2.6f;

// The colour sweep from the rainbow at `square` over the pieces of `color` (a colour of the
// level drawn at random when NONE). `function` converts every target first: 4 into a bomb, 5
// into a plane, 2 or 3 into a line piece of a random direction; other values convert nothing.
void destroyRainbow(Board& board, const pro::IntVec2& square, CandyColor color, int function, int uid, bool onTile);

// Every explodable standing piece of the board other than `rainbow` is hit after 2.6 s plus
// 0.05 s for every cell of distance from `square`.
void destroyBigRainbow(Board& board, const pro::IntVec2& square, const CandySprite* rainbow, int uid, bool onTile);

}  // namespace effects
