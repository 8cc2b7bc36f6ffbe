// `match3-sim show`: the text picture of a board, four characters a cell (floor, piece in two,
// cover), plain letters off a terminal and ANSI colours on one; the board after moves played
// with the seed, and bad moves refused like `play` refuses them.
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "level/CandyType.h"
#include "sim/SimShow.h"

namespace {

using sim_test::fixture;
using sim_test::runSimCommand;

// Colour and extra default to 0, so pieces without a colour need only their type. In the rows
// below, colour 1 is drawn as G, 2 as B, 3 as R and 6 as O.
SimPiece piece(CandyType type, int color = 0, int extra = 0) { return SimPiece{toInt(type), color, extra}; }

TEST(SimShowTest, EachLayerHasItsCharacter) {
    SimCells cells{};
    struct Cell {
        int col;
        SimCell cell;
        const char* token;
    };
    // Every cell built here is enabled, even with no main piece: column 5 then shows a dot where
    // the piece would be, while the default SimCell in column 4 is four blanks.
    const auto with = [](std::optional<SimPiece> main, std::optional<SimPiece> bottom = std::nullopt,
                         std::optional<SimPiece> ground = std::nullopt, std::vector<SimPiece> tops = {}) {
        SimCell c;
        c.enabled = true;
        c.main = main;
        c.bottom = bottom;
        c.ground = ground;
        c.tops = std::move(tops);
        return c;
    };
    const Cell row[] = {
        {0, with(piece(CandyType::COLOR, 3)), " R  "},
        {1, with(piece(CandyType::HORIZONTAL, 2)), " B- "},
        {2, with(piece(CandyType::BOMB, 1), piece(CandyType::JELLY), std::nullopt, {piece(CandyType::FROZEN)}), "~G*#"},
        {3, with(piece(CandyType::JAR)), " Jr "},
        {4, SimCell{}, "    "},
        {5, with(std::nullopt, piece(CandyType::TILE)), "_.  "},
        {6, with(piece(CandyType::STONE), std::nullopt, piece(CandyType::GROUND), {piece(CandyType::TIED)}), "=St&"},
        {7, with(piece(CandyType::PADLOCK, 6)), " O% "},
        {8, with(piece(CandyType::RAINBOW), piece(CandyType::ICE_COOKIE), std::nullopt, {piece(CandyType::CHAINED)}),
         ":@@$"},
    };
    // The row label takes three characters and each token four, so the cell of column c starts at
    // 3 + 4c. The header digit stands one further, over the first letter of the piece: column 2 at
    // 12.
    std::string expected = " 0 ";
    for (const Cell& c : row) {
        // The column alone serves as index because the first nine cells are row 0; the rest keep
        // their default and are off the board.
        cells[static_cast<std::size_t>(c.col)] = c.cell;
        expected += c.token;
    }
    const std::string picture = simBoardPicture(cells, false);
    std::istringstream lines(picture);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(header, "    0   1   2   3   4   5   6   7   8");
    EXPECT_EQ(first, expected);
    // Blanks at the end of a line are trimmed, so only the label remains.
    EXPECT_EQ(second, " 1") << "a row of cells that are not on the board is blank";
    EXPECT_EQ(picture.find('\x1b'), std::string::npos) << "plain letters off a terminal";

    const std::string painted = simBoardPicture(cells, true);
    // The colour codes enclose both characters of the piece, so a plain candy's blank second
    // character comes before the reset.
    EXPECT_NE(painted.find("\x1b[31mR \x1b[0m"), std::string::npos) << "red candy in red";
    EXPECT_NE(painted.find("\x1b[32mG*\x1b[0m"), std::string::npos) << "green bomb in green";
}

TEST(SimShowTest, BoardAfterTheMovesOfTheSeed) {
    sim_test::SimRun before = runSimCommand({"show", fixture("win_in_one.txt"), "--seed", "1"});
    ASSERT_EQ(before.status, kSimExitOk) << before.err;
    EXPECT_NE(before.out.find("after 0 moves (0 refused): playing, 5 moves left"), std::string::npos) << before.out;
    EXPECT_NE(before.out.find("\n 2  R   R   G   R   Y\n"), std::string::npos) << before.out;
    EXPECT_NE(before.out.find("pieces: G B R Y P O"), std::string::npos) << "the legend follows the picture";

    // A move is row, column, direction. Row 2 reads R R G R Y, so swapping column 2 with its right
    // neighbour gives R R R G Y, a match that brings the red target to 0.
    sim_test::SimRun after = runSimCommand({"show", fixture("win_in_one.txt"), "--seed", "1", "--moves", "2,2,right"});
    ASSERT_EQ(after.status, kSimExitOk) << after.err;
    EXPECT_NE(after.out.find("after 1 move (0 refused): won"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("targets: red 0"), std::string::npos) << after.out;
    EXPECT_EQ(after.out.find("\n 2  R   R   G   R   Y\n"), std::string::npos) << "the three reds are gone";

    // A refused move still counts among the moves played, hence 1 move with 1 refused, and the
    // game goes on.
    sim_test::SimRun refused = runSimCommand({"show", fixture("win_in_one.txt"), "--moves", "0,0,up"});
    EXPECT_NE(refused.out.find("after 1 move (1 refused): playing"), std::string::npos) << refused.out;

    // A column outside 0-8 fails while the moves are parsed: the error numbers moves from 1, and
    // no picture is printed.
    sim_test::SimRun bad = runSimCommand({"show", fixture("win_in_one.txt"), "--moves", "0,9,up"});
    EXPECT_EQ(bad.status, kSimExitUsage);
    EXPECT_NE(bad.err.find("--moves: move 1 \"0,9,up\": column \"9\" is not a number 0-8"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
}

}  // namespace
