// `match3-sim play` through the real layer and the headless driver: accepted and refused moves,
// the win with its bonus-time line, the failure, moves after the end, replays, and bad input
// refused with one line and status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SimTestSupport.h"

namespace {

using sim_test::cellsOf;
using sim_test::fixture;
using sim_test::parseJson;
using sim_test::runSimCommand;

TEST(SimPlayTest, WinningMoveIsFollowedByTheBonusTimeLine) {
    // 0,0,right matches nothing; 2,2,right lines up the three reds the level asks for.
    const auto run = runSimCommand({"play", fixture("win_in_one.txt"), "--moves", "0,0,right 2,2,right 1,1,up"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::vector<std::string> lines = run.lines();
    // One line for the start, one for each of the three moves and one for bonus time after the
    // win: 1 + 3 + 1 = 5. The indexes below depend on this order.
    ASSERT_EQ(lines.size(), 5u) << run.out;

    const auto start = parseJson(lines[0]);
    EXPECT_EQ(start["move"].GetInt(), 0);
    EXPECT_FALSE(start.HasMember("accepted"));
    EXPECT_EQ(start["moves_left"].GetInt(), 5);
    EXPECT_STREQ(start["state"].GetString(), "playing");
    EXPECT_EQ(start["targets"][0]["code"].GetInt(), 3);
    EXPECT_EQ(start["targets"][0]["remaining"].GetInt(), 3);
    EXPECT_EQ(start["cells"][2][0]["main"][1].GetInt(), 3);  // red
    EXPECT_TRUE(start["cells"][0][5].IsNull());              // outside the 5 x 5 board

    const auto refused = parseJson(lines[1]);
    EXPECT_FALSE(refused["accepted"].GetBool());
    EXPECT_EQ(refused["moves_left"].GetInt(), 5);
    EXPECT_EQ(cellsOf(lines[1]), cellsOf(lines[0]));  // the no-swap puts the pieces back

    const auto win = parseJson(lines[2]);
    // A refused move still takes a number, so the winning move is 2 although it is the first one
    // accepted. It costs nothing, however: moves_left goes from 5 to 4, not to 3.
    EXPECT_EQ(win["move"].GetInt(), 2);
    EXPECT_TRUE(win["accepted"].GetBool());
    EXPECT_EQ(win["moves_left"].GetInt(), 4);
    EXPECT_STREQ(win["state"].GetString(), "won");
    EXPECT_EQ(win["targets"][0]["remaining"].GetInt(), 0);
    // The coins belong to the bonus line that follows. The win line shows the level as the move
    // left it, before bonus time spends the remaining moves.
    EXPECT_FALSE(win.HasMember("bonus_coins"));

    const auto bonus = parseJson(lines[3]);
    // Bonus time is no move of the player, so its line repeats the number of the winning move and
    // has no accepted key.
    EXPECT_EQ(bonus["move"].GetInt(), 2);
    EXPECT_FALSE(bonus.HasMember("accepted"));
    EXPECT_STREQ(bonus["state"].GetString(), "won");
    // The newest level starts bonus time with 20 coins; the four moves left became stripes.
    EXPECT_GE(bonus["bonus_coins"].GetInt(), 20);
    EXPECT_EQ(bonus["moves_left"].GetInt(), 0);
    EXPECT_GT(bonus["score"].GetInt(), win["score"].GetInt());

    const auto after = parseJson(lines[4]);
    // The text after the win still gets its line and its number, 3, because the bonus line did not
    // use one up.
    EXPECT_EQ(after["move"].GetInt(), 3);
    EXPECT_FALSE(after["accepted"].GetBool());
    EXPECT_STREQ(after["state"].GetString(), "won");
    // Score and cells are compared with the bonus line, not the win line, because bonus time
    // raised the score after the win.
    EXPECT_EQ(after["score"].GetInt(), bonus["score"].GetInt());
    EXPECT_EQ(cellsOf(lines[4]), cellsOf(lines[3]));
}

TEST(SimPlayTest, MovesTheLayerDoesNotTakeCostNothing) {
    struct Case {
        const char* move;
        const char* why;
    };
    const Case cases[] = {
        {"0,0,right", "a swap that matches nothing"},
        {"0,0,tap", "a double tap on a plain candy"},
        {"7,7,up", "a cell outside the board"},
        {"0,0,up", "a drag off the top edge"},
        {"4,4,right", "a drag off the right edge of the board"},
    };
    for (const Case& c : cases) {
        // Each case is a run of its own, so each move meets the untouched opening board with all 5
        // moves left.
        const auto run = runSimCommand({"play", fixture("win_in_one.txt"), "--moves", c.move});
        // A move the layer refuses is a result and not a usage error, so the command still ends
        // with status 0; compare the misspelt direction in BadInputGivesOneLineAndStatusTwo.
        ASSERT_EQ(run.status, 0) << c.why << ": " << run.err;
        const std::vector<std::string> lines = run.lines();
        ASSERT_EQ(lines.size(), 2u) << c.why;
        const auto line = parseJson(lines[1]);
        EXPECT_FALSE(line["accepted"].GetBool()) << c.why;
        EXPECT_EQ(line["moves_left"].GetInt(), 5) << c.why;
        EXPECT_STREQ(line["state"].GetString(), "playing") << c.why;
        EXPECT_EQ(cellsOf(lines[1]), cellsOf(lines[0])) << c.why;
    }
}

TEST(SimPlayTest, LastMoveWithoutTheTargetsFailsAndLaterMovesAreNotApplied) {
    const auto run = runSimCommand({"play", fixture("one_move.txt"), "--moves", "2,2,right 2,2,right"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    // The start and the two moves make three lines; a failure, unlike a win, adds no bonus line.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const auto failed = parseJson(lines[1]);
    EXPECT_TRUE(failed["accepted"].GetBool());
    EXPECT_EQ(failed["moves_left"].GetInt(), 0);
    EXPECT_STREQ(failed["state"].GetString(), "failed");
    EXPECT_EQ(failed["targets"][0]["remaining"].GetInt(), 27);  // three of thirty reds
    // The same swap is sent again. It gets a line, but the level has ended, so it is not accepted
    // and the cells stay as the failing move left them.
    const auto after = parseJson(lines[2]);
    EXPECT_FALSE(after["accepted"].GetBool());
    EXPECT_STREQ(after["state"].GetString(), "failed");
    EXPECT_EQ(cellsOf(lines[2]), cellsOf(lines[1]));
}

TEST(SimPlayTest, GuidedTutorialStepTakesOnlyItsMove) {
    // The board's best move (five blues by 3,2,down) is not the one the step asks for.
    const auto run = runSimCommand({"play", fixture("guided_tutorial.txt"), "--moves", "3,2,down 2,2,right"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    // At least three lines are needed for the indexes below. The count is left open because the
    // guided move wins, and a win is followed by a further line.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_FALSE(parseJson(lines[1])["accepted"].GetBool());
    const auto guided = parseJson(lines[2]);
    EXPECT_TRUE(guided["accepted"].GetBool());
    EXPECT_STREQ(guided["state"].GetString(), "won");
}

TEST(SimPlayTest, SameSeedAndMovesGiveTheSameLinesAndAnotherSeedAnotherBoard) {
    const std::string level = sim_test::starterLevel(1);
    const std::string moves = "4,4,right 3,3,down 5,2,right 2,6,down 6,6,left 1,1,down 7,3,up";
    const auto first = runSimCommand({"play", level, "--seed", "11", "--moves", moves});
    const auto second = runSimCommand({"play", level, "--seed", "11", "--moves", moves});
    const auto other = runSimCommand({"play", level, "--seed", "12", "--moves", moves});
    ASSERT_EQ(first.status, 0) << first.err;
    // Seven moves and the start give eight lines, whether or not the moves are accepted.
    EXPECT_EQ(first.lines().size(), 8u);
    EXPECT_EQ(first.out, second.out);
    // The first lines are compared because no move has been played there yet, so a difference can
    // come from the seed alone.
    EXPECT_NE(cellsOf(first.lines()[0]), cellsOf(other.lines()[0]));
}

TEST(SimPlayTest, MovesFileIsReadLikeTheMovesOption) {
    const std::string path = testing::TempDir() + "sim_play_moves.txt";
    {
        std::ofstream out(path);
        out << "# a recorded game\n0,0,right\n2,2,right\n";
    }
    const auto fromFile = runSimCommand({"play", fixture("win_in_one.txt"), "--moves-file", path});
    const auto fromText = runSimCommand({"play", fixture("win_in_one.txt"), "--moves", "0,0,right 2,2,right"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    // The whole output is compared, so the comment line in the file must neither count as a move
    // nor print a line.
    EXPECT_EQ(fromFile.out, fromText.out);
}

TEST(SimPlayTest, BadInputGivesOneLineAndStatusTwo) {
    const std::string notJson = testing::TempDir() + "sim_not_json.txt";
    {
        std::ofstream out(notJson);
        out << "{\"movecount\": 5,";
    }
    // Cases that leave out the last field get oneLine = true from its initializer; the two usage
    // errors set it to false.
    struct Case {
        std::vector<std::string> args;
        std::string expectedLine;  // the whole first line of stderr, or its start
        bool wholeLine;
        bool oneLine = true;       // usage errors add the usage text after their line
    };
    const std::string shortRow = fixture("map_row_short.txt");
    // The same broken level goes through play, bot and bench, which must all report the same place
    // in the file. The fixtures folder itself stands in for a path that exists but cannot be read
    // as a level, with a message different from that of a missing file.
    const Case cases[] = {
        {{"play", shortRow}, shortRow + ":11:7: boards[0].map[3]: 8 entries, expected 9", true},
        {{"play", fixture("missing.txt")}, fixture("missing.txt") + ": cannot open the level file", true},
        {{"play", MATCH3_FIXTURES}, std::string(MATCH3_FIXTURES) + ": cannot read the level file", true},
        {{"play", notJson}, notJson + ":1:17: not JSON: Missing a name for object member.", false},
        {{"bot", shortRow, "--runs", "3"}, shortRow + ":11:7: boards[0].map[3]", false},
        {{"bench", shortRow}, shortRow + ":11:7: boards[0].map[3]", false},
        {{"play", fixture("win_in_one.txt"), "--moves", "2,2,sideways"}, "match3-sim: --moves: move 1", false},
        {{"play", fixture("win_in_one.txt"), "--moves-file", fixture("none.txt")}, "match3-sim: ", false},
        {{"play"}, "match3-sim: play needs a level file", true, false},
        {{"jump", "x"}, "match3-sim: unknown command \"jump\" (play, bot, bench, soak, report or show)", true, false},
    };
    for (const Case& c : cases) {
        const auto run = runSimCommand(c.args);
        EXPECT_EQ(run.status, kSimExitUsage) << c.expectedLine;
        // Nothing may reach standard output on bad input, so a program reading the JSON lines
        // never sees half a result. The failure message is cut to 100 characters.
        EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 100);
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        if (c.wholeLine) {
            EXPECT_EQ(firstLine, c.expectedLine);
        } else {
            EXPECT_EQ(firstLine.rfind(c.expectedLine, 0), 0u) << firstLine;
        }
        if (c.oneLine) {
            // The first line end must be the last character, which proves in one comparison that
            // there is exactly one line and that it is ended.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        } else {
            EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
        }
    }
}

}  // namespace

namespace {

// Standard input is the file named "-"; --version and each command's help go to standard
// output with status 0; the same level read from a file and from standard input plays alike.
TEST(SimPlayTest, FollowsTheCommonCommandLineConventions) {
    std::ifstream file(fixture("win_in_one.txt"));
    std::stringstream text;
    text << file.rdbuf();
    std::istringstream in(text.str());
    std::ostringstream out;
    std::ostringstream err;
    // runSim is called directly so that the test can hand over its own input stream, which is what
    // "-" reads.
    EXPECT_EQ(runSim({"play", "-", "--moves", "0,0,right"}, in, out, err), kSimExitOk) << err.str();
    const auto fromFile = runSimCommand({"play", fixture("win_in_one.txt"), "--moves", "0,0,right"});
    EXPECT_EQ(cellsOf(out.str()), cellsOf(fromFile.out));

    // Here standard input carries the moves and the level comes from a file. The whole output must
    // equal that of the same move given with --moves.
    std::istringstream moves("# from a pipe\n0,0,right\n");
    std::ostringstream movesOut;
    EXPECT_EQ(runSim({"play", fixture("win_in_one.txt"), "--moves-file", "-"}, moves, movesOut, err), kSimExitOk);
    EXPECT_EQ(movesOut.str(), fromFile.out);

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"play", "-h"}, {"bot", "--help"}, {"bench", "--help"}, {"soak", "--help"}}) {
        const auto run = runSimCommand(args);
        EXPECT_EQ(run.status, kSimExitOk) << args[0];
        EXPECT_FALSE(run.out.empty()) << args[0];
        EXPECT_TRUE(run.err.empty()) << args[0] << ": " << run.err;
    }
    // The check stops after the program's name and a space, so a new version number does not break
    // it.
    EXPECT_EQ(runSimCommand({"--version"}).out.rfind("match3-sim ", 0), 0u);
}

}  // namespace
