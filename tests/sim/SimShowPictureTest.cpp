// The script that draws a board with the game's renderer plays exactly the simulator's moves.
#include <gtest/gtest.h>

#include "sim/SimShowPicture.h"

TEST(SimShowPicture, TheScriptPlaysTheMovesThenShoots) {
    const std::vector<SimMove> moves = {{2, 4, pro::DIR_RIGHT}, {5, 1, pro::DIR_UP}, {3, 3, pro::DIR_NONE}};
    EXPECT_EQ(simShowScript("/l/7.txt", moves, "/out/b.png"),
              "level /l/7.txt\nwait 6\nidle\n"
              "swap 2 4 right\nidle\n"
              "swap 5 1 up\nidle\n"
              "tap 3 3\ntap 3 3\nidle\n"  // a double tap
              "shot /out/b.png\n");
    EXPECT_EQ(simShowScript("/l/7.txt", {}, "/out/b.png"), "level /l/7.txt\nwait 6\nidle\nshot /out/b.png\n");
}
