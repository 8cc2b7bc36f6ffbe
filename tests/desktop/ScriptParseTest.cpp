// The scripted driver's language and the game's command line: every command form, and the
// line number and message a bad line gets before anything runs.
#include <gtest/gtest.h>

#include "desktop/AppOptions.h"
#include "desktop/Script.h"

namespace {

// One text holds each command form, and the checks then read the parsed commands by index. Comment
// and blank lines yield no command, so the 17 lines of text give 15 commands, and an index here is
// not a line number. A form added in the middle shifts the indices after it.
TEST(ScriptParse, EveryCommandFormReadsItsArguments) {
    const std::string text =
        "# a comment line\n"
        "level 8\n"
        "level tests/fixtures/x.txt   # trailing comment\n"
        "\n"
        "swap 2 3 left\n"
        "tap 9 8\n"
        "tap btnPlay\n"
        "back\nwait 1.5\nidle\nshot out.png\nstate\n"
        "expect targets [{\"code\":3, \"remaining\":51}]\n"
        "set booster 7 2\nset coins 0\nquit\nkill\n";
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(parseScript(text, c, error)) << error;
    // Asserted rather than expected, since the reads up to c[14] would run past the end of a
    // shorter list.
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, ScriptCommand::LEVEL);
    EXPECT_EQ(c[0].text, "8");
    EXPECT_EQ(c[0].line, 2);
    // The trailing comment and the spaces before it are cut off the path.
    EXPECT_EQ(c[1].text, "tests/fixtures/x.txt");
    EXPECT_EQ(c[2].kind, ScriptCommand::SWAP);
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[2].row, 2);
    EXPECT_EQ(c[2].col, 3);
    EXPECT_EQ(c[2].direction, pro::DIR_LEFT);
    EXPECT_EQ(c[3].kind, ScriptCommand::TAP_CELL);
    // Row comes before column. 9 and 8 are also the highest of each that the ranges 0..9 and 0..8
    // allow.
    EXPECT_EQ(c[3].row, 9);
    EXPECT_EQ(c[3].col, 8);
    EXPECT_EQ(c[4].kind, ScriptCommand::TAP_NAME);
    // The same word "tap" gives either kind: two numbers make a cell, a single word a node name.
    EXPECT_EQ(c[4].text, "btnPlay");
    EXPECT_EQ(c[5].kind, ScriptCommand::BACK);
    EXPECT_EQ(c[6].kind, ScriptCommand::WAIT);
    EXPECT_DOUBLE_EQ(c[6].seconds, 1.5);
    EXPECT_EQ(c[7].kind, ScriptCommand::IDLE);
    EXPECT_EQ(c[8].kind, ScriptCommand::SHOT);
    EXPECT_EQ(c[9].kind, ScriptCommand::STATE);
    EXPECT_EQ(c[10].kind, ScriptCommand::EXPECT);
    EXPECT_EQ(c[10].text, "targets");
    // The value is the rest of the line with its inner space and quotes kept, not just the next
    // word.
    EXPECT_EQ(c[10].value, "[{\"code\":3, \"remaining\":51}]");
    EXPECT_EQ(c[11].kind, ScriptCommand::SET);
    EXPECT_EQ(c[11].text, "booster");
    // For a booster, number is its type and amount the count; coins have only the amount, where 0
    // is allowed.
    EXPECT_EQ(c[11].number, 7);
    EXPECT_EQ(c[11].amount, 2);
    EXPECT_EQ(c[12].amount, 0);
    EXPECT_EQ(c[14].kind, ScriptCommand::KILL);
}

// One case of the table below: a script line that must be refused, and the text its error must
// contain.
struct BadLine {
    const char* line;
    const char* message;  // part of the message that must appear
};

class ScriptParseBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseBad, NamesTheLineAndWhatIsWrong) {
    // Two good lines first, so the bad one is line 3.
    const std::string text = std::string("level 1\n# fine\n") + GetParam().line + "\nstate\n";
    std::vector<ScriptCommand> c;
    std::string error;
    EXPECT_FALSE(parseScript(text, c, error));
    // The good "level 1" before the bad line must not be left in the list either.
    EXPECT_TRUE(c.empty()) << "a bad script runs nothing";
    // rfind from position 0 can match only at the start, so the message has to open with the line
    // number.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some cases sit just past a limit: row 10, column 9, booster type 8. "1x" must not be read as 1,
// and "nan" needs care because it compares false with both ends of 0..3600.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptParseBad,
                         ::testing::Values(BadLine{"jump 1 2", "unknown command \"jump\""},
                                           BadLine{"level", "expected \"level N|FILE\""},
                                           BadLine{"level 0", "starts at 1"},
                                           BadLine{"swap 1 2", "expected \"swap R C"},
                                           BadLine{"swap 10 0 up", "row 0..9 and column 0..8"},
                                           BadLine{"swap 0 9 up", "row 0..9 and column 0..8"},
                                           BadLine{"swap -1 0 up", "row 0..9"},
                                           BadLine{"swap 1 1 north", "direction up, down, left or right"},
                                           BadLine{"swap 1x 1 up", "row 0..9"},
                                           BadLine{"tap 1 2 3", "expected \"tap R C\" or \"tap NAME\""},
                                           BadLine{"tap 3 99", "row 0..9 and column 0..8"},
                                           BadLine{"wait", "expected \"wait SECONDS\""},
                                           BadLine{"wait -1", "seconds 0..3600"},
                                           BadLine{"wait nan", "seconds 0..3600"},
                                           BadLine{"wait 99999", "seconds 0..3600"},
                                           BadLine{"idle now", "expected \"idle\""},
                                           BadLine{"shot picture.jpg", "must end in .png"},
                                           BadLine{"expect moves_left", "expect KEY VALUE"},
                                           BadLine{"expect gems 5", "unknown key \"gems\""},
                                           BadLine{"set gems 5", "unknown member \"gems\""},
                                           BadLine{"set booster 8 1", "type 1..7"},
                                           BadLine{"set coins -5", "0 or more"},
                                           BadLine{"set lives", "expected \"set coins"}));

TEST(AppOptionsParse, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parseAppOptions({"--script", "a.script", "--headless", "--seed", "7", "--data-dir", "/tmp/d", "--size",
                                 "1080x2340", "--stats", "--level", "12"},
                                o, error))
        << error;
    EXPECT_EQ(o.script, "a.script");
    EXPECT_TRUE(o.headless);
    // The seed is optional, so that "not given" differs from any number. Asserted before it is
    // dereferenced.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.level, "12");

    AppOptions defaults;
    // An empty argument list is valid and leaves the defaults standing.
    ASSERT_TRUE(parseAppOptions({}, defaults, error));
    EXPECT_EQ(defaults.width, 450);
    EXPECT_EQ(defaults.height, 800);
    EXPECT_EQ(defaults.level, "1");
    EXPECT_FALSE(defaults.seed.has_value());
}

// Both a malformed size ("450", "axb") and a well-formed one out of range ("10x10") are refused.
// 4294967296 is 2^32, one more than 32 unsigned bits hold, so it must fail rather than wrap to 0.
TEST(AppOptionsParse, RefusesBadArgumentsWithAMessage) {
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"--size", "450"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "450x99999"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--level"}, "needs a value"},
        {{"--fly"}, "unknown option"},
        {{"--headless"}, "--headless runs a script"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh options and error for each case, so a message left by an earlier one cannot
        // satisfy the check.
        AppOptions o;
        std::string error;
        EXPECT_FALSE(parseAppOptions(args, o, error)) << args[0];
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
