// The match detector on real boards: every shape, which shape wins when two apply, the order of
// the pieces in each group, the descriptor, and what stops an arm (covers, claimed pieces, moving
// pieces). Each fixture under match/ draws its board in its "picture" entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;

struct ShapeCase {
    const char* name;
    const char* fixture;
    IntVec2 pos;
    int count;                  // result without a list: pieces in the match
    int convertType;
    std::vector<IntVec2> members;  // the filled list, in order (its length is the result with a list)
    int up, left, down, right;  // descriptor arms
    int corner;                 // descriptor index 7
};

std::string describe(const pro::List<CandySprite*>& candies) {
    std::string text;
    for (const CandySprite* c : candies) {
        text += "(" + std::to_string(c->getRow()) + "," + std::to_string(c->getCol()) + ") ";
    }
    return text;
}

std::string describe(const std::vector<IntVec2>& positions) {
    std::string text;
    for (const IntVec2& p : positions) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return text;
}

const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> cases = {
        // Plain lines: from the middle and from an end; a column lists top to bottom.
        {"three_from_middle", "match/lines.txt", {0, 1}, 3, CONVERT_NONE, {{0, 1}, {0, 0}, {0, 2}}, 0, 1, 0, 1, 0},
        {"three_from_end", "match/lines.txt", {0, 0}, 3, CONVERT_NONE, {{0, 0}, {0, 1}, {0, 2}}, 0, 0, 0, 2, 0},
        {"three_in_column", "match/lines.txt", {3, 6}, 3, CONVERT_NONE, {{3, 6}, {2, 6}, {4, 6}}, 1, 0, 1, 0, 0},
        // Four in a row makes the vertical piece, four in a column the horizontal one.
        {"four_in_row", "match/lines.txt", {0, 5}, 4, CONVERT_VERTICAL, {{0, 5}, {0, 4}, {0, 6}, {0, 7}}, 0, 1, 0, 2,
         0},
        {"four_in_column", "match/lines.txt", {3, 8}, 4, CONVERT_HORIZONTAL, {{3, 8}, {2, 8}, {4, 8}, {5, 8}}, 1, 0, 2,
         0, 0},
        {"five_in_row", "match/lines.txt", {2, 2}, 5, CONVERT_RAINBOW, {{2, 2}, {2, 0}, {2, 1}, {2, 3}, {2, 4}}, 0, 2,
         0, 2, 0},
        {"seven_in_row",
         "match/lines.txt",
         {5, 0},
         7,
         CONVERT_RAINBOW,
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}},
         0,
         0,
         0,
         6,
         0},
        // Crossings make a bomb; the column comes first in the list.
        {"l_corner", "match/crossings.txt", {0, 0}, 5, CONVERT_BOMB, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, 0, 0, 2,
         2, 0},
        {"t_two_by_two", "match/crossings.txt", {0, 5}, 5, CONVERT_BOMB, {{0, 5}, {1, 5}, {2, 5}, {0, 4}, {0, 6}}, 0, 1,
         2, 1, 0},
        {"plus", "match/crossings.txt", {5, 1}, 5, CONVERT_BOMB, {{5, 1}, {4, 1}, {6, 1}, {5, 0}, {5, 2}}, 1, 1, 1, 1,
         0},
        {"four_crossed_by_three",
         "match/crossings.txt",
         {5, 6},
         6,
         CONVERT_BOMB,
         {{5, 6}, {4, 6}, {6, 6}, {5, 4}, {5, 5}, {5, 7}},
         1,
         2,
         1,
         1,
         0},
        {"column_four_crossed_by_three",
         "match/crossings_long.txt",
         {1, 1},
         6,
         CONVERT_BOMB,
         {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}},
         1,
         1,
         2,
         1,
         0},
        // Two fours through one piece: the row wins the tie and the column crosses it.
        {"four_by_four_tie",
         "match/crossings_long.txt",
         {2, 6},
         7,
         CONVERT_BOMB,
         {{2, 6}, {0, 6}, {1, 6}, {3, 6}, {2, 3}, {2, 4}, {2, 5}},
         2,
         3,
         1,
         0,
         0},
        // A five wins over a crossing; arms of one piece do not join it, arms of two do.
        {"five_with_single_arms", "match/rainbow_arms.txt", {1, 2}, 5, CONVERT_RAINBOW,
         {{1, 2}, {1, 0}, {1, 1}, {1, 3}, {1, 4}}, 0, 2, 0, 2, 0},
        {"five_with_lower_arm",
         "match/rainbow_arms.txt",
         {5, 4},
         7,
         CONVERT_RAINBOW,
         {{5, 4}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {6, 4}, {7, 4}},
         0,
         4,
         2,
         0,
         0},
        {"column_five_with_left_arm",
         "match/rainbow_arms.txt",
         {5, 7},
         7,
         CONVERT_RAINBOW,
         {{5, 7}, {3, 7}, {4, 7}, {6, 7}, {7, 7}, {5, 5}, {5, 6}},
         2,
         2,
         2,
         0,
         0},
        // Squares: each corner finds the diagonal that completes it.
        {"square_top_left", "match/squares.txt", {0, 0}, 4, CONVERT_PLANE, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 0, 0, 1,
         1, 4},
        {"square_top_right", "match/squares.txt", {0, 1}, 4, CONVERT_PLANE, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}, 0, 1, 1,
         0, 3},
        {"square_bottom_left", "match/squares.txt", {1, 0}, 4, CONVERT_PLANE, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, 1, 0, 0,
         1, 2},
        {"square_bottom_right", "match/squares.txt", {1, 1}, 4, CONVERT_PLANE, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}, 1, 1,
         0, 0, 1},
        // A square wins over the plain three through the same piece; the list keeps all five.
        {"square_over_three", "match/squares.txt", {1, 5}, 4, CONVERT_PLANE, {{1, 5}, {0, 5}, {1, 4}, {1, 6}, {0, 4}},
         1, 1, 0, 1, 1},
        // A four wins over a square through the same piece.
        {"four_over_square", "match/squares.txt", {4, 1}, 4, CONVERT_VERTICAL, {{4, 1}, {4, 0}, {4, 2}, {4, 3}}, 0, 1,
         0, 2, 0},
        // On a board whose squares start at row 2 and column 2 (4 rows, 7 columns), the lower
        // diagonals are looked at only above row 3 and the right ones only left of column 6: the
        // bounding box counts serve as indices. Such a square is still found from its other row.
        {"square_above_the_row_limit", "match/squares_offset.txt", {2, 2}, 4, CONVERT_PLANE,
         {{2, 2}, {3, 2}, {2, 3}, {3, 3}}, 0, 0, 1, 1, 4},
        {"no_lower_square_at_the_row_limit", "match/squares_offset.txt", {3, 4}, 0, CONVERT_NONE, {}, 0, 0, 0, 0, 0},
        {"square_from_below_the_row_limit", "match/squares_offset.txt", {4, 4}, 4, CONVERT_PLANE,
         {{4, 4}, {3, 4}, {4, 5}, {3, 5}}, 1, 0, 0, 1, 2},
        {"no_right_square_at_the_column_limit", "match/squares_offset.txt", {5, 6}, 0, CONVERT_NONE, {}, 0, 0, 0, 0,
         0},
        {"square_from_the_left_of_the_column_limit", "match/squares_offset.txt", {5, 7}, 4, CONVERT_PLANE,
         {{5, 7}, {4, 7}, {5, 6}, {4, 6}}, 1, 1, 0, 0, 1},
    };
    return cases;
}

class MatchShapeTest : public test_support::BoardFixture {};

TEST_F(MatchShapeTest, EveryShapeWithItsSizeMembersAndDescriptor) {
    std::string loaded;
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        if (loaded != c.fixture) {
            board.reset();
            ASSERT_TRUE(loadBoard(c.fixture)) << c.fixture;
            loaded = c.fixture;
        }
        EXPECT_EQ(board->canBeBroken(c.pos, nullptr, false, nullptr), c.count);

        int descriptor[8];
        for (int& d : descriptor) d = -7;
        CandyList list;
        const int length = board->canBeBroken(c.pos, &list, false, descriptor);
        EXPECT_EQ(length, static_cast<int>(c.members.size()));
        EXPECT_EQ(list.convertType, c.convertType);
        ASSERT_EQ(list.candies.count, static_cast<int>(c.members.size()))
            << "got " << describe(list.candies) << " want " << describe(c.members);
        for (int i = 0; i < list.candies.count; ++i) {
            EXPECT_EQ(list.candies[i], candy(c.members[i].x, c.members[i].y))
                << "member " << i << ": got " << describe(list.candies) << " want " << describe(c.members);
        }
        const int expected[8] = {c.pos.x, c.pos.y, c.up, c.left, c.down, c.right, 0, c.corner};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(descriptor[i], expected[i]) << "descriptor index " << i;

        // Asking without reserve claims nothing.
        for (const CandySprite* member : list.candies) EXPECT_FALSE(member->isReserved());
    }
}

TEST_F(MatchShapeTest, NoMatchGivesZeroAndAnEmptyDescriptor) {
    ASSERT_TRUE(loadBoard("match/lines.txt"));
    int descriptor[8];
    for (int& d : descriptor) d = -7;
    CandyList list;
    // (6, 0) is empty.
    EXPECT_EQ(board->canBeBroken(IntVec2(6, 0), &list, true, descriptor), 0);
    EXPECT_EQ(list.candies.count, 0);
    const int expected[8] = {6, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(descriptor[i], expected[i]);
    EXPECT_EQ(board->canBeBroken(IntVec2(-1, 3), nullptr, false, nullptr), 0);
    EXPECT_EQ(board->canBeBroken(IntVec2(3, 9), nullptr, false, nullptr), 0);
}

// What a cover does to a match: frozen and chained covers hold their piece out of every match
// (also as the diagonal of a square); a tied cover only stops the piece from moving.
TEST_F(MatchShapeTest, CoversThatLockExplosionStopArmsAndSquares) {
    ASSERT_TRUE(loadBoard("match/locks.txt"));
    // R R R*: the frozen third piece does not join, so two remain.
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 0), nullptr, false, nullptr), 0);
    // G G G+: tied, still a three.
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 4), nullptr, false, nullptr), 3);
    EXPECT_TRUE(board->canBeBroken(0, 6));
    // A square whose diagonal is chained is no square.
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 0), nullptr, false, nullptr), 0);
    // R* R R: the detector leaves the centre's own lock to its callers ...
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 4), nullptr, false, nullptr), 3);
    // ... which the short form and the cascade scan test; the neighbours cannot reach it either.
    EXPECT_FALSE(board->canBeBroken(2, 4));
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 5), nullptr, false, nullptr), 0);
    int scores[pro::kBoardCellCount];
    int order[pro::kBoardCellCount];
    EXPECT_EQ(board->getExplosionPossibilities(scores, order), 90);
    EXPECT_EQ(scores[2 * 9 + 4], 0);
    EXPECT_EQ(scores[0 * 9 + 4], 3);
}

TEST_F(MatchShapeTest, ShortFormRefusesCellsOutsideThePlay) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    EXPECT_FALSE(board->canBeBroken(-1, 0));
    EXPECT_FALSE(board->canBeBroken(0, 9));
    EXPECT_FALSE(board->canBeBroken(8, 1));  // a missing cell
    EXPECT_FALSE(board->canBeBroken(0, 0));  // a piece in no match
}

// With reserve a group claims its pieces; a claimed or moving piece stops every later arm.
TEST_F(MatchShapeTest, ClaimedAndMovingPiecesStopArms) {
    ASSERT_TRUE(loadBoard("match/lines.txt"));
    CandyList first;
    ASSERT_EQ(board->canBeBroken(IntVec2(0, 1), &first, true, nullptr), 3);
    for (const CandySprite* member : first.candies) EXPECT_TRUE(member->isReserved());
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 0), nullptr, false, nullptr), 0);

    // Claiming only the end of the four leaves a three.
    candy(0, 7)->setReserved(true);
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 4), nullptr, false, nullptr), 3);
    board->clearCandiesReserved();
    EXPECT_FALSE(candy(0, 7)->isReserved());
    EXPECT_FALSE(candy(0, 1)->isReserved());
    EXPECT_EQ(board->canBeBroken(IntVec2(0, 0), nullptr, false, nullptr), 3);

    // A piece on its way (moving) takes no part, neither as centre nor in an arm; a settling one does.
    candy(2, 4)->setState(STATE_MOVING);
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 0), nullptr, false, nullptr), 4);
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 4), nullptr, false, nullptr), 0);
    candy(2, 4)->setState(STATE_SETTLING);
    EXPECT_EQ(board->canBeBroken(IntVec2(2, 0), nullptr, false, nullptr), 5);
}

// The cascade scan's order: largest first, and among equal scores the order the exchange sort
// leaves, which starts from the row-major scan.
TEST_F(MatchShapeTest, ExplosionPossibilitiesAreOrderedLargestFirst) {
    ASSERT_TRUE(loadBoard("match/lines.txt"));
    int scores[pro::kBoardCellCount];
    int order[pro::kBoardCellCount];
    ASSERT_EQ(board->getExplosionPossibilities(scores, order), 90);
    // Scores stay by position.
    EXPECT_EQ(scores[0], 3);
    EXPECT_EQ(scores[5 * 9 + 3], 7);
    EXPECT_EQ(scores[2 * 9 + 0], 5);
    EXPECT_EQ(scores[6 * 9 + 0], 0);
    // The seven first (row 5, columns 0-6), led by its first square in scan order; then the
    // five (row 2).
    EXPECT_EQ(order[0], 5 * 9 + 0);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(order[k] / 9, 5) << k;
    for (int k = 7; k < 12; ++k) EXPECT_EQ(order[k] / 9, 2) << k;
    for (int k = 1; k < pro::kBoardCellCount; ++k) EXPECT_GE(scores[order[k - 1]], scores[order[k]]);
    // Every position appears once.
    std::vector<int> seen(pro::kBoardCellCount, 0);
    for (int k = 0; k < pro::kBoardCellCount; ++k) ++seen[order[k]];
    for (int p = 0; p < pro::kBoardCellCount; ++p) EXPECT_EQ(seen[p], 1) << p;
}

}  // namespace
