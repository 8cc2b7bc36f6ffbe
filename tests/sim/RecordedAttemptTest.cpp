// Recorded attempts: a level, a seed and a list of moves give exactly the recorded final board,
// score and moves left. Every rule of the board and every draw of the generator shows here, so a
// change of either makes this test fail; when a rule change is meant to change the results, the
// commit records the new values and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AttemptOutcome.h"

namespace {

using sim_test::digest;
using sim_test::playAttempt;

struct Recorded {
    const char* fixture;
    int number;
    unsigned seed;
    const char* moves;  // played by the hint bot when the values were recorded
    const char* state;
    int score;
    int board;          // the board the attempt ended on
    uint64_t cells;     // digest of boardText of that board
};

// Each level brings its own kinds, so that their rules and their draws are all in the values:
// two linked boards with jelly; line pieces and bombs placed at the start; jars, colour boxes
// and wooden boxes; padlocks, chains, stones, iron boxes and mirrors; compasses, letters, bears
// and frozen covers; lava on jelly; line pieces, bombs, planes, time bombs and a rainbow.
// Won attempts include their bonus time.
const Recorded kRecorded[] = {
    {"two_boards.txt", 8, 7, "4,2,down 2,5,right 4,1,right 5,2,down 0,5,right 2,5,down 1,0,down 1,3,down",
     "won", 164350, 1, 587878498504362225ull},
    {"placed_special_pieces.txt", 11, 4242,
     "2,7,right 3,5,right 3,1,down 2,4,right 1,5,right 1,5,right 7,3,down 2,0,right 1,5,down 0,5,down 3,6,down "
     "4,5,right 2,2,down 4,4,down",
     "won", 237060, 0, 10342327590275350063ull},
    {"jars_boxes.txt", 13, 7,
     "5,7,down 2,4,down 1,6,down 4,4,down 1,3,right 0,2,right 0,4,right 1,6,down 2,1,right 2,7,down 2,6,right "
     "2,4,right 3,5,right 3,6,down 0,3,right 1,3,down 1,3,down 1,3,down 3,3,down 1,5,down",
     "won", 274710, 0, 11856139515161723357ull},
    {"padlocks_mirrors_chains.txt", 14, 7,
     "6,3,right 0,4,down 0,3,right 2,0,down 0,0,right 1,0,down 0,2,down 2,0,right 3,8,down 6,2,right 7,1,down "
     "7,7,right 2,8,down 2,8,down 2,7,right 3,8,down 0,7,right 0,4,right 0,6,right 0,3,right 1,2,right 0,5,down "
     "1,5,right 2,3,right",
     "failed", 103330, 0, 9110385150938782209ull},
    {"compasses_letters_bears.txt", 19, 4242,
     "6,5,right 6,5,right 4,5,down 4,5,down 2,8,down 1,5,down 0,5,down 6,3,down 7,8,down", "won", 323100, 0, 16361500681506124910ull},
    {"lava_jelly.txt", 21, 7,
     "2,5,right 0,2,down 0,4,down 0,3,down 3,2,down 3,2,right 0,6,down 4,2,right 4,2,down 4,8,down 4,5,right "
     "1,7,right 0,5,down 2,2,down 1,4,down 2,4,right 4,7,down 0,0,right 2,3,down 5,3,down 5,6,down 6,6,down",
     "won", 375660, 0, 11913973535081145829ull},
    {"special_pieces_timebombs.txt", 23, 4242,
     "3,4,down 1,4,down 5,3,down 0,1,down 5,5,down 8,0,right 6,2,down 0,8,down 0,7,right 1,7,down 1,7,right "
     "0,5,down 2,1,down 2,2,right 4,0,right 1,3,down 3,3,right 0,1,down 1,6,down 6,2,right",
     "failed", 201000, 0, 5205198711385948337ull},
};

TEST(RecordedAttemptTest, MovesFromASeedGiveTheRecordedBoardAndScore) {
    for (const Recorded& r : kRecorded) {
        const sim_test::AttemptOutcome outcome = playAttempt(std::string("recorded/") + r.fixture, r.number, r.seed, r.moves);
        SCOPED_TRACE(std::string(r.fixture) + " seed " + std::to_string(r.seed));
        EXPECT_EQ(outcome.state, r.state);
        EXPECT_EQ(outcome.score, r.score);
        EXPECT_EQ(outcome.movesLeft, 0) << "a won attempt turns its moves into bonus pieces; a failed one has none";
        EXPECT_EQ(outcome.board, r.board);
        EXPECT_EQ(digest(outcome.cells), r.cells) << "final board:\n" << outcome.cells;
    }
}

}  // namespace
