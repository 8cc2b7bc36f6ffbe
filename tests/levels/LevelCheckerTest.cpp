// The level checker (match3-levels): exit statuses, the text report with its one-line summary,
// the designer warnings, and the JSON report.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelChecker.h"

namespace {

// Runs the level checker in-process on fixture files or on text built in the test, then compares
// its exit status and its output. The helpers collect the output and error streams into strings,
// and the report is split into lines so that order and count can be checked as well as wording.
// Status 0 means no errors, 1 a level or catalogue with errors, and 2 wrong usage or a file that
// cannot be opened; warnings leave it at 0. One test starts the built program instead, to see that
// the status gets out of the process.
std::string fixture(const char* name) { return std::string(MATCH3_FIXTURES) + "/levels/" + name; }

struct CheckerRun {
    int status;
    std::string out;
    std::string err;
};

CheckerRun check(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runLevelChecker(args, out, err);
    return {status, out.str(), err.str()};
}

// getline drops the line end and yields no empty entry after a final newline, so the sizes checked
// below count real report lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

TEST(LevelCheckerTest, WrongUsageExitsWithTwoAndPrintsTheUsage) {
    // In order: no command, an unknown command, no file, a flag but still no file, and an unknown
    // option.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"lint", fixture("basic.txt")},
        {"check"},
        {"check", "--json"},
        {"check", "--verbose", fixture("basic.txt")},
    };
    for (const auto& args : wrong) {
        const CheckerRun run = check(args);
        EXPECT_EQ(run.status, kCheckerUsage) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(run.err.find("usage: match3-levels check [--json] FILE..."), std::string::npos);
        // On wrong usage the text goes to the error stream only, so whatever reads the report gets
        // nothing. Help that was asked for goes to the normal output instead.
        EXPECT_TRUE(run.out.empty());
    }
    const CheckerRun help = check({"--help"});
    EXPECT_EQ(help.status, kCheckerOk);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
}

TEST(LevelCheckerTest, GoodFilesPrintOkAndTheirSummary) {
    const std::string basic = fixture("basic.txt");
    const CheckerRun run = check({"check", basic, fixture("features.txt")});
    EXPECT_EQ(run.status, kCheckerOk);
    EXPECT_TRUE(run.err.empty());
    const std::vector<std::string> out = lines(run.out);
    // A good file without warnings takes two lines, its status and an indented summary, so two
    // files give four.
    ASSERT_EQ(out.size(), 4u) << run.out;
    EXPECT_EQ(out[0], basic + ": ok");
    EXPECT_EQ(out[1],
              "  moves 25; targets red x20, jelly x20; stars 1000/2000/3000; colours green 3, blue 3, red 3, yellow 3; "
              "boards #0 rows 0-9 cols 0-8; tutorial 2 steps (1 guided)");
    EXPECT_EQ(out[2], fixture("features.txt") + ": ok");
    EXPECT_EQ(out[3],
              "  moves 30; targets drop1 x3, ground x1, key x1, goldbar x1; stars 5000/10000/15000; colours blue 5, "
              "red 5, purple 5, orange 5; boards #0 rows 0-9 cols 0-8 (2 conveyor loops) linked, #1 rows 2-7 cols 1-7; "
              "tutorial 0 steps");
}

TEST(LevelCheckerTest, AnyBrokenFileExitsWithOneAndEveryFileIsStillReported) {
    const std::string broken = fixture("short_row.txt");
    const std::string missing = fixture("no_such_level.txt");
    const CheckerRun withBroken = check({"check", broken, fixture("basic.txt")});
    EXPECT_EQ(withBroken.status, kCheckerProblem);
    // A file that cannot be read at all is a usage error, as in the simulator.
    const CheckerRun run = check({"check", broken, fixture("basic.txt"), missing});
    // An unreadable file outranks a broken level: the same run without it ended with 1.
    EXPECT_EQ(run.status, kCheckerUsage);
    const std::vector<std::string> out = lines(run.out);
    // The broken level prints one error and no summary, the good one two lines and the missing one
    // a single line: 1 + 2 + 1. That puts the missing file at index 3.
    ASSERT_EQ(out.size(), 4u) << run.out;
    // FILE:LINE:COLUMN: the short row starts on line 56, column 9 of the file.
    EXPECT_EQ(out[0], broken + ":56:9: error: boards[1].map[4]: 8 entries, expected 9");
    EXPECT_EQ(out[1], fixture("basic.txt") + ": ok");
    EXPECT_EQ(out[3], missing + ": error: cannot open the file: No such file or directory");
}

TEST(LevelCheckerTest, DesignWarningsKeepTheExitStatusAtZero) {
    const std::string file = fixture("design_warnings.txt");
    const CheckerRun run = check({"check", file});
    EXPECT_EQ(run.status, kCheckerOk);
    const std::vector<std::string> out = lines(run.out);
    // The ok line and the summary come first and the warnings start at the third line. This check
    // also keeps out.begin() + 2 below within the vector.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], file + ": ok");
    // Compared as a whole list, so the order of the warnings is fixed too. One cause can show up
    // twice: square [12][3] is dropped from the second tutorial step, which then also counts as
    // guided without squares.
    const std::vector<std::string> expected = {
        "boards[0].map[2][2]: conveyor 1 has no belt square before or after it; the square loses its conveyor",
        "boards[0].map[3][3]: conveyor 15 is not a belt type (1..12); the square loses its conveyor",
        "tutorials[1].num[2]: square [12][3] is off the 10 x 9 grid; ignored",
        "colors: the colour table has no colour; no new candies can enter",
        "boards[0].map[0][0]: warp entrance 3 has no enabled exit with that id; it is cleared",
        "boards[0].map[1][0]: warp exit 5 has no enabled entrance with that id; it is cleared",
        "boards[0].map[4][4]: expand 4 is cleared: the square [5][4] is already enabled",
        "boards[0].map[6][0]: falling pieces circle: [6][0] <- [7][0] <- [6][0] (gravities face each other or a warp "
        "exit is upstream of its entrance)",
        "targets[0]: target 21 (iron_box) cannot be met: no board places IRON_BOX pieces",
        "tutorials[0].num: guided square [9][8] is not an enabled square of the first board",
        "tutorials[0].num: the guided move cannot be played: its squares [0][0] and [9][8] are not neighbours, so "
        "they cannot be swapped",
        "tutorials[1].num: guided step without squares",
    };
    std::vector<std::string> warnings(out.begin() + 2, out.end());
    for (std::string& w : warnings) {
        // FILE:LINE:COLUMN: warning: or, for the file as a whole, FILE: warning:
        ASSERT_EQ(w.rfind(file + ":", 0), 0u) << w;
        // Everything up to the marker is cut, as the position differs from warning to warning. The
        // marker with its two spaces is 10 characters long, hence at + 10.
        const size_t at = w.find(" warning: ");
        ASSERT_NE(at, std::string::npos) << w;
        w = w.substr(at + 10);
    }
    EXPECT_EQ(warnings, expected);
}

TEST(LevelCheckerTest, JsonReportHasOneObjectPerFile) {
    // The middle file has an error and the others do not; one bad file is enough to set the status
    // for the run.
    const CheckerRun run = check(
        {"check", "--json", fixture("features.txt"), fixture("missing_scores.txt"), fixture("design_warnings.txt")});
    EXPECT_EQ(run.status, kCheckerProblem);
    const std::vector<std::string> out = lines(run.out);
    // Each line is a complete JSON document of its own, with no array around them, so the lines
    // can be parsed one by one.
    ASSERT_EQ(out.size(), 3u) << run.out;
    std::vector<rapidjson::Document> docs(3);
    for (size_t i = 0; i < 3; ++i) {
        docs[i].Parse(out[i].c_str());
        ASSERT_FALSE(docs[i].HasParseError()) << out[i];
        ASSERT_TRUE(docs[i].IsObject());
    }
    const rapidjson::Document& good = docs[0];
    EXPECT_EQ(std::string(good["file"].GetString()), fixture("features.txt"));
    EXPECT_TRUE(good["ok"].GetBool());
    const rapidjson::Value& summary = good["summary"];
    EXPECT_EQ(summary["moves"].GetInt(), 30);
    EXPECT_EQ(summary["targets"].Size(), 4u);
    EXPECT_EQ(std::string(summary["targets"][0]["name"].GetString()), "drop1");
    EXPECT_EQ(summary["stars"][2].GetInt(), 15000);
    EXPECT_EQ(summary["colors"][0]["weight"].GetInt(), 5);
    ASSERT_EQ(summary["boards"].Size(), 2u);
    EXPECT_EQ(summary["boards"][1]["min_row"].GetInt(), 2);
    // Counts include both ends: rows 2-7 of the text report are 7 - 2 + 1 = 6, and columns 1-7 are
    // 7.
    EXPECT_EQ(summary["boards"][1]["row_count"].GetInt(), 6);
    EXPECT_EQ(summary["boards"][1]["col_count"].GetInt(), 7);
    EXPECT_EQ(summary["boards"][0]["conveyor_loops"].GetInt(), 2);
    // The errors list is there even when it is empty, so a reader need not test for the key.
    EXPECT_EQ(good["errors"].Size(), 0u);

    const rapidjson::Document& bad = docs[1];
    EXPECT_FALSE(bad["ok"].GetBool());
    // A file with errors still has the summary key, but its value is null.
    EXPECT_TRUE(bad["summary"].IsNull());
    ASSERT_EQ(bad["errors"].Size(), 1u);
    EXPECT_EQ(std::string(bad["errors"][0]["path"].GetString()), "scores");
    EXPECT_EQ(std::string(bad["errors"][0]["message"].GetString()), "missing");

    EXPECT_TRUE(docs[2]["ok"].GetBool());
    // The same twelve warnings as in the text report; a warning added to that fixture has to be
    // counted in both tests.
    EXPECT_EQ(docs[2]["warnings"].Size(), 12u);
}

TEST(LevelCheckerTest, TheProgramForwardsItsExitStatus) {
    const std::string program = std::string(MATCH3_BIN_DIR) + "/match3-levels";
    // The other tests call the checker function directly, so a build without the program loses
    // only this one.
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the checker program is not built in this configuration";
    const auto status = [&](const std::string& args) {
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A
        // program ended by a signal gives -1, which matches none of the expected values.
        const int raw = std::system((program + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("check " + fixture("basic.txt")), 0);
    // The good file after the broken one must not bring the status back to 0.
    EXPECT_EQ(status("check " + fixture("not_json.txt") + " " + fixture("basic.txt")), 1);
    EXPECT_EQ(status("check"), 2);
}

namespace {

// Uses the overload that takes an input stream, which stands in for standard input when a file is
// named "-".
CheckerRun checkInput(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runLevelChecker(args, in, out, err);
    return {status, out.str(), err.str()};
}

// A loadable level with the given colour table, as text.
std::string levelWithColors(const std::string& colors) {
    return "{\"movecount\": 5, \"targets\": [{\"target\": 1, \"count\": 3}], \"scores\": [1, 2, 3],\n"
           " \"colors\": " +
           colors + "}";
}

}  // namespace

TEST(LevelCheckerTest, FollowsTheCommonCommandLineConventions) {
    const CheckerRun version = check({"--version"});
    EXPECT_EQ(version.status, kCheckerOk);
    EXPECT_EQ(version.out.rfind("match3-levels ", 0), 0u) << version.out;
    for (const char* help : {"-h", "--help"}) {
        // Help after the command describes that command, so its options have to appear in the
        // text.
        const CheckerRun run = check({"check", help});
        EXPECT_EQ(run.status, kCheckerOk) << help;
        EXPECT_NE(run.out.find("--json"), std::string::npos) << "the help of check: " << run.out;
        EXPECT_TRUE(run.err.empty());
    }
    // "-" is standard input; after "--" a name that looks like an option is a file.
    const CheckerRun stdinRun = checkInput({"check", "-"}, levelWithColors("[1, 1, 2, 1, 3, 1]"));
    EXPECT_EQ(stdinRun.status, kCheckerOk) << stdinRun.out << stdinRun.err;
    EXPECT_EQ(lines(stdinRun.out)[0], "-: ok");
    const CheckerRun dashed = check({"check", "--", "--json"});
    // Status 2 alone would also fit a rejected option; the message in the report shows that
    // "--json" was really tried as a file name.
    EXPECT_EQ(dashed.status, kCheckerUsage);
    EXPECT_NE(dashed.out.find("--json: error: cannot open the file"), std::string::npos) << dashed.out;
    const CheckerRun twice = check({"check", "--json", "--json", fixture("basic.txt")});
    EXPECT_EQ(twice.status, kCheckerOk) << "a flag given twice is still the flag: " << twice.err;
}

TEST(LevelCheckerTest, RefusesTyposAndUnknownPieceCodesWithTheirPlace) {
    std::string text = levelWithColors("[1, 1, 2, 1, 3, 1]");
    // 11 is the length of the key with both its quotes.
    text.replace(text.find("\"movecount\""), 11, "\"movecont\"");
    const CheckerRun run = checkInput({"check", "-"}, text);
    EXPECT_EQ(run.status, kCheckerProblem);
    // The position is that of the value, not of the key: the brace is column 1, the misspelled key
    // with its quotes 2 to 11, the colon 12 and the space 13, so the 5 stands at 14.
    EXPECT_EQ(lines(run.out)[0], "-:1:14: error: movecont: unknown key \"movecont\" (did you mean \"movecount\"?)");

    // The same text as JSON gives line and column as separate numbers and has to agree with the
    // text report.
    const CheckerRun json = checkInput({"check", "--json", "-"}, text);
    rapidjson::Document doc;
    doc.Parse(json.out.c_str());
    ASSERT_TRUE(doc.IsObject()) << json.out;
    ASSERT_EQ(doc["errors"].Size(), 1u);
    EXPECT_EQ(doc["errors"][0]["line"].GetInt(), 1);
    EXPECT_EQ(doc["errors"][0]["column"].GetInt(), 14);
    EXPECT_FALSE(doc["ok"].GetBool());
    EXPECT_TRUE(doc["summary"].IsNull());
}

TEST(LevelCheckerTest, ATimedLevelIsSummarisedByItsClockAndItsStrayMovesAreNamed) {
    struct Case {
        const char* head;  // the keys before the rest of the level
        int status;
        std::vector<std::string> expected;  // the report, line by line
    };
    // Positions again point at the value: after {"time": it starts at column 10, and after
    // {"movecount": at column 15. When both keys are present the clock wins and the moves only
    // bring a warning.
    const Case cases[] = {
        {"\"time\": 90,", kCheckerOk, {"-: ok", "  time 90 s; targets green x3"}},
        {"\"movecount\": 5, \"time\": 90,", kCheckerOk,
         {"-: ok", "  time 90 s; targets green x3",
          "-:1:15: warning: movecount: not used: the level is timed by \"time\""}},
        {"\"time\": 7200,", kCheckerProblem,
         {"-:1:10: error: time: 7200 seconds is out of range 1..3600 (0 or absent: the level counts moves)"}},
        {"\"time\": \"1:30\",", kCheckerProblem, {"-:1:10: error: time: expected an integer, found a string"}},
        {"\"tiem\": 60,", kCheckerProblem, {"-:1:10: error: tiem: unknown key \"tiem\" (did you mean \"time\"?)"}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{") + c.head +
                                 " \"targets\": [{\"target\": 1, \"count\": 3}], \"scores\": [1, 2, 3],"
                                 " \"colors\": [1, 1, 2, 1, 3, 1]}";
        const CheckerRun run = checkInput({"check", "-"}, text);
        EXPECT_EQ(run.status, c.status) << c.head << "\n" << run.out;
        // The summary must be shortened before the filter runs: the filter drops any line that
        // mentions boards, and a full summary could do that too. A level with errors prints no
        // summary, so the size is checked first.
        std::vector<std::string> out = lines(run.out);
        // The summary line goes on with colours and boards; its start is what differs here.
        if (out.size() > 1 && out[1].rfind("  time", 0) == 0) out[1] = out[1].substr(0, out[1].find("; stars"));
        // Warnings about the missing board are not the point of this case.
        std::erase_if(out, [](const std::string& l) { return l.find("boards") != std::string::npos; });
        EXPECT_EQ(out, c.expected) << c.head << "\n" << run.out;
    }
}

TEST(LevelCheckerTest, ColourTablesThatMatchByThemselves) {
    struct Case {
        const char* colors;
        int status;
        const char* expected;  // in the report
    };
    // The tables are pairs of colour and weight. Three distinct colours are the minimum, and a
    // repeated colour counts once: [2, 5, 4, 1, 2, 3] has only 2 and 4. Its weights are added, so
    // in [1, 3, 2, 3, 3, 3, 1, 4] green has 3 + 4 = 7 of 13, which is 53.8 and is printed as 53.
    // In the same way 10 of 19 becomes 52.
    const Case cases[] = {
        {"[2, 5]", kCheckerProblem, "error: colors: the colour table has 1 colour; at least 3 different colours"},
        {"[2, 5, 4, 1, 2, 3]", kCheckerProblem, "error: colors: the colour table has 2 colours"},
        {"[1, 2, 2, 2, 3, 2]", kCheckerOk, ": ok"},
        {"[1, 10, 2, 3, 3, 3, 4, 3]", kCheckerOk, "warning: colors: colour 1 (green) holds 52 % of the weight"},
        {"[1, 3, 2, 3, 3, 3, 1, 4]", kCheckerOk, "warning: colors: colour 1 (green) holds 53 % of the weight"},
        {"[1, 1, 2, 1, 3, 1, 4, 3]", kCheckerOk, ": ok"},
    };
    for (const Case& c : cases) {
        const CheckerRun run = checkInput({"check", "-"}, levelWithColors(c.colors));
        EXPECT_EQ(run.status, c.status) << c.colors << "\n" << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.colors << "\n" << run.out;
    }
    // Exactly half is not "more than half".
    const CheckerRun half = checkInput({"check", "-"}, levelWithColors("[1, 3, 2, 1, 3, 1, 4, 1]"));
    // Colour 1 has 3 of 3 + 1 + 1 + 1 = 6. The missing warning is checked here because ": ok" in
    // the report would appear with or without it.
    EXPECT_EQ(half.out.find("of the weight"), std::string::npos) << half.out;
}

TEST(LevelCheckerTest, AGuidedTapIsAMoveThatCannotBePlayed) {
    // Inserting at index 1 puts the new keys right behind the opening brace. The first step names
    // one square, which asks for a tap; the second names the neighbours [4][4] and [4][5], a
    // possible swap. All squares are enabled so that the board adds no warnings of its own.
    const std::string text = levelWithColors("[1, 1, 2, 1, 3, 1]").insert(
        1, "\"tutorials\": [{\"num\": [1, 0, 4, 4]}, {\"num\": [1, 0, 4, 4, 4, 5]}],\n \"boards\": [{\"map\": "
           "[[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],"
           "[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1],[1,1,1,1,1,1,1,1,1]],"
           "\"layout\": [[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],"
           "[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],"
           "[0,0,0,0,0,0,0,0,0]]}],\n");
    const CheckerRun run = checkInput({"check", "-"}, text);
    EXPECT_EQ(run.status, kCheckerOk) << run.out;
    const std::vector<std::string> out = lines(run.out);
    // The ok line, the summary and a single warning: the swap in the second step draws none.
    ASSERT_EQ(out.size(), 3u) << run.out;
    // Column 24 is the opening bracket of the first "num" array, counted from the brace before
    // "tutorials".
    EXPECT_EQ(out[2],
              "-:1:24: warning: tutorials[0].num: the guided move cannot be played: it asks for a tap on [4][4], and "
              "no piece goes off when tapped");
}

TEST(LevelCheckerTest, AFolderIsCheckedWithItsCatalogue) {
    const std::string dir = std::string(MATCH3_FIXTURES) + "/catalogue";
    const CheckerRun run = check({"check", dir});
    EXPECT_EQ(run.status, kCheckerProblem) << run.out;
    const std::vector<std::string> out = lines(run.out);
    // The catalogue's own findings come before the level files. It lists three levels, of which 3
    // has no file, while 4.txt is in the folder but not in the list.
    const std::vector<std::string> expected = {
        dir + "/levels.txt:1:35: error: levels[2]: level 3 has no file " + dir + "/3.txt",
        dir + "/levels.txt:1:12: warning: levels: 4.txt is never played: the catalogue lists 3 levels",
        dir + "/1.txt: ok",
    };
    // Guards the range of three lines taken just below.
    ASSERT_GE(out.size(), 3u) << run.out;
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 3), expected);
    // Every level file of the folder follows, in the order of its number.
    EXPECT_NE(run.out.find(dir + "/2.txt: ok"), std::string::npos);
    // Compares positions in the report: 2.txt has to come before 4.txt even though the catalogue
    // does not list 4.
    EXPECT_LT(run.out.find(dir + "/2.txt: ok"), run.out.find(dir + "/4.txt: ok"));

    // The catalogue named on its own is a catalogue, not a broken level.
    const CheckerRun alone = check({"check", "--json", dir + "/levels.txt"});
    rapidjson::Document doc;
    doc.Parse(alone.out.c_str());
    ASSERT_TRUE(doc.IsObject()) << alone.out;
    EXPECT_EQ(std::string(doc["kind"].GetString()), "catalogue");
    // The missing 3.txt is still found when only the catalogue is named, since its levels are
    // looked up beside it.
    EXPECT_EQ(doc["errors"].Size(), 1u);

    const CheckerRun notCatalogue = checkInput({"check", "-"}, "{\"levls\": []}");
    // With the key misspelled, the text passes neither as a catalogue nor as a level.
    EXPECT_EQ(notCatalogue.status, kCheckerProblem);
}
