// Move texts of the simulator: every direction word, comments and white space, and bad tokens
// refused with their place, leaving the caller's list alone.
#include <gtest/gtest.h>

#include <fstream>

#include "sim/SimMove.h"

namespace {

TEST(SimMoveTest, ReadsEveryDirectionAndRoundTrips) {
    std::vector<SimMove> moves;
    std::string error;
    // A comment runs to the end of its line, so the 1,1,up inside it is not a move and five moves
    // come back, not six. Tab, newline and space all separate moves.
    ASSERT_TRUE(parseSimMoves("0,0,up\t9,8,down\n 3,4,left # a comment 1,1,up\n5,6,right 7,2,tap", moves, error))
        << error;
    const std::vector<SimMove> expected = {
        {0, 0, pro::DIR_UP}, {9, 8, pro::DIR_DOWN}, {3, 4, pro::DIR_LEFT}, {5, 6, pro::DIR_RIGHT}, {7, 2, pro::DIR_NONE},
    };
    EXPECT_EQ(moves, expected);
    std::string text;
    for (const SimMove& m : moves) text += formatSimMove(m) + " ";
    std::vector<SimMove> again;
    ASSERT_TRUE(parseSimMoves(text, again, error)) << error;
    EXPECT_EQ(again, expected);
    EXPECT_TRUE(expected[4].isTap());
}

TEST(SimMoveTest, EmptyTextIsNoMoves) {
    // The list starts with one move to show that a successful parse replaces the caller's list
    // even when the text holds no moves.
    std::vector<SimMove> moves = {{1, 1, pro::DIR_UP}};
    std::string error;
    ASSERT_TRUE(parseSimMoves("  \n# only a comment\n", moves, error));
    EXPECT_TRUE(moves.empty());
}

TEST(SimMoveTest, RefusesBadTokensNamingThem) {
    struct Case {
        const char* text;
        const char* expectedInError;
    };
    // Moves are counted from 1 in the messages. A sign or a hex prefix is refused although the
    // value would fit, and the 20-digit row must not wrap round into range. White space ends a
    // token, so "1 ,0,up" is reported as the token "1", which has too few fields.
    const Case cases[] = {
        {"10,0,up", "move 1 \"10,0,up\": row \"10\" is not a number 0-9"},
        {"1,1,up 0,9,up", "move 2 \"0,9,up\": column \"9\""},
        {"-1,0,up", "row \"-1\""},
        {"+1,0,up", "row \"+1\""},
        {"1,0,north", "direction \"north\""},
        {"1,0,Up", "direction \"Up\""},
        {"1,0", "expected ROW,COLUMN,DIRECTION"},
        {"1,0,up,down", "expected ROW,COLUMN,DIRECTION"},
        {",,", "row \"\""},
        {"1,,up", "column \"\""},
        {"0x1,0,up", "row \"0x1\""},
        {"99999999999999999999,0,up", "row \"99999999999999999999\""},
        {"1 ,0,up", "move 1 \"1\": expected"},
    };
    for (const Case& c : cases) {
        std::vector<SimMove> moves = {{2, 2, pro::DIR_LEFT}};
        std::string error;
        EXPECT_FALSE(parseSimMoves(c.text, moves, error)) << c.text;
        EXPECT_NE(error.find(c.expectedInError), std::string::npos) << c.text << " -> " << error;
        // The one move put in beforehand must survive, including in the case whose first move was
        // good and whose second was refused.
        ASSERT_EQ(moves.size(), 1u) << c.text;  // left unchanged
    }
}

TEST(SimMoveTest, LongGarbageIsCutInTheMessage) {
    std::vector<SimMove> moves;
    std::string error;
    EXPECT_FALSE(parseSimMoves(std::string(5000, 'x'), moves, error));
    EXPECT_LT(error.size(), 200u);
}

TEST(SimMoveTest, MoveFilesNameTheFileInErrors) {
    const std::string path = testing::TempDir() + "sim_moves.txt";
    {
        // The inner block closes the stream, so the text is on disk before the file is read.
        std::ofstream out(path);
        out << "# recorded\n4,4,right\n4,5,sideways\n";
    }
    std::vector<SimMove> moves;
    std::string error;
    EXPECT_FALSE(readSimMovesFile(path, moves, error));
    // The comment line takes no move number: the bad token stands on the third line of the file
    // but is move 2.
    EXPECT_NE(error.find(path + ": move 2 \"4,5,sideways\""), std::string::npos) << error;
    EXPECT_FALSE(readSimMovesFile(path + ".missing", moves, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
