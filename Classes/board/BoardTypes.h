// Shared vocabulary of the board engine: why a piece is hit (ExplosionReason), which effect a
// special piece performs when it goes (CandyFunction) and which special piece a match makes
// (ConvertType). Plain enumerations with fixed values; they are passed through every destroy call.
#pragma once

enum ExplosionReason : int {
    REASON_MATCH = 0,     // part of a match or swap group: hits the floor and, for some pieces, the neighbours
    REASON_LINE = 1,      // swept by a line piece; the sweep hits the floors itself
    REASON_EFFECT = 2,    // hit by another special effect
    REASON_RAINBOW = 3,   // taken by a rainbow's colour sweep; hits the neighbours like a match
    REASON_NEIGHBOR = 4,  // a neighbour exploded; only pieces that react to neighbours care
    REASON_BOOSTER = 5,   // from outside the play: boosters, bonus time, time-bomb clean-up
    REASON_EXIT = 6,      // collected at an exit, or a completed set of lamps
    REASON_BUTTON = 7,    // released by a neighbouring button of the same group
    REASON_UMBRELLA = 9,  // cleared by an opening umbrella
};

enum CandyFunction : int {
    FUNCTION_DEFAULT = 0,          // the piece's own effect
    FUNCTION_NONE = 1,             // vanish without effect (the absorbed partner of a combination)
    FUNCTION_CLEAR_ROW = 2,
    FUNCTION_CLEAR_COLUMN = 3,
    FUNCTION_BOMB = 4,
    FUNCTION_PLANE = 5,
    FUNCTION_CLEAR_BOARD = 6,      // two rainbows
    FUNCTION_BIG_PLANE = 7,        // two planes
    FUNCTION_BIG_BOMB = 8,         // two bombs
    FUNCTION_ROW_AND_COLUMN = 9,   // two line pieces
    FUNCTION_BOMB_LINES_ROW = 10,  // line piece with bomb swapped along a row: three rows and three columns
    FUNCTION_BOMB_LINES_COLUMN = 11,  // the same, swapped along a column
};

enum ConvertType : int {
    CONVERT_NONE = 0,        // plain line of three, or a recolouring
    CONVERT_HORIZONTAL = 1,  // four in a column -> HORIZONTAL piece
    CONVERT_VERTICAL = 2,    // four in a row -> VERTICAL piece
    CONVERT_BOMB = 3,        // crossing lines -> BOMB
    CONVERT_RAINBOW = 4,     // five or more in a line -> RAINBOW
    CONVERT_PLANE = 5,       // a 2 x 2 square -> PLANE
    CONVERT_LAVA = 6,        // made by spreading lava, never by a match
};

// Piece states read by the board: a middle piece "stands" in SETTLING and IDLE, and a board is
// quiet when every middle piece stands.
enum CandyState : int {
    STATE_DETACHED = 0,
    STATE_SETTLING = 1,  // just converted or placed
    STATE_IDLE = 2,
    STATE_MOVING = 3,
    STATE_DYING = 4,     // dying, or waiting for a delayed hit
};

// Design size of one cell in design units (75 x 75); pictures are scaled by 75 / their design size.
constexpr float gMatchDefCellSize = 75.0f;
