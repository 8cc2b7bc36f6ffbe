// The boosters and start items as the board treats them. Values are stored in the player's
// inventory and compared in code, so they are fixed.
#pragma once

enum BoosterType : int {
    BOOSTER_NONE = 0,         // no booster; as a hint: nothing to suggest
    BOOSTER_START_PLANE = 1,  // start item: a plain candy becomes a PLANE
    BOOSTER_START_LINE = 2,   // start item: a plain candy becomes a line piece
    BOOSTER_START_BOMB = 3,   // start item: a plain candy becomes a BOMB
    BOOSTER_HAMMER = 4,       // destroys the chosen piece
    BOOSTER_CROSS = 5,        // clears the row and the column of the chosen piece
    BOOSTER_BOMB = 6,         // bomb blast on the chosen piece
    BOOSTER_RAINBOW = 7,      // rainbow effect on the chosen piece's colour
};
