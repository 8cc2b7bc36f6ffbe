// Malformed level files: each must be refused (never crash, hang or read out of bounds) with a
// message that names the key and the place. The table starts from a valid level and breaks
// one thing per case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "level/LevelParser.h"
#include "level/LevelTextBuilder.h"

namespace {

// Feeds damaged level texts to the reader and compares the complete list of error messages, in
// order, with the expected one. In the table, most texts come from with(), which alters one thing
// in a fresh default LevelText and serialises it; the others are written out by hand or patched
// after serialising. errorsOf reduces a result to its errors, so warnings do not affect the
// comparison. The later tests cover several errors in one text, files on disk, and mass damage by
// cutting and overwriting, where only the refusal and the presence of a reason are checked.
std::vector<std::string> errorsOf(const LevelParseResult& result) {
    std::vector<std::string> errors;
    for (const LevelProblem& p : result.problems) {
        if (p.isError()) errors.push_back(p.toString());
    }
    return errors;
}

// One row of the table. The text is a function, so it is built when the case runs, and errors is
// the full expected list in the order of reporting; an empty list means that the text must load.
struct MalformedCase {
    const char* name;
    std::function<std::string()> text;
    std::vector<std::string> errors;
};

// Each call starts from a new default LevelText, so a change made for one case cannot reach
// another. The defaults have to form a valid level, otherwise their own errors would appear in the
// expected lists.
std::string with(const std::function<void(LevelText&)>& change) {
    LevelText level;
    change(level);
    return level.toJson();
}

std::string fixture(const char* name) { return std::string(MATCH3_FIXTURES) + "/levels/" + name; }

// The table is built once, on the first call, and the returned reference stays valid because the
// vector is static. Some expected messages call with() themselves to work out a column from the
// length of the default text.
const std::vector<MalformedCase>& malformedCases() {
    static const std::vector<MalformedCase> cases = {
        {"empty text", [] { return std::string(); }, {"not JSON: The document is empty. (line 1, column 1)"}},
        {"cut off",
         [] { return std::string("{\"movecount\": 3,\n \"targets\": ["); },
         {"not JSON: Invalid value. (line 2, column 14)"}},
        {"trailing text",
         [] { return with([](LevelText&) {}) + " x"; },
         {"not JSON: The document root must not be followed by other values. (line 1, column " +
          std::to_string(with([](LevelText&) {}).size() + 2) + ")"}},
        {"not an object", [] { return std::string("[1, 2]"); }, {"the file holds an array, expected a JSON object"}},
        {"no targets", [] { return std::string(R"({"scores":[1,2,3]})"); }, {"targets: missing"}},
        {"no scores", [] { return std::string(R"({"targets":[]})"); }, {"scores: missing"}},
        {"no map",
         [] { return std::string(R"({"targets":[],"scores":[1,2,3],"boards":[{"layout":[]}]})"); },
         {"boards[0].map: missing", "boards[0].layout: 0 rows, expected 10"}},
        {"no layout",
         [] { return with([](LevelText& l) { l.boards[0].hasLayout = false; }); },
         {"boards[0].layout: missing"}},
        {"nine rows",
         [] { return with([](LevelText& l) { l.boards[0].rows = 9; }); },
         {"boards[0].map: 9 rows, expected 10"}},
        {"eleven rows",
         [] { return with([](LevelText& l) { l.boards[0].rows = 11; }); },
         {"boards[0].map: 11 rows, expected 10"}},
        {"short row on the second board",
         [] {
             // The second board is damaged and the first left intact, so the path has to say
             // boards[1]; an index that was not carried along would name boards[0].
             return with([](LevelText& l) {
                 l.boards.resize(2);
                 // columns sets how many entries a row is written with, so row 4 gets 8 while the
                 // other rows keep their full length.
                 l.boards[1].columns[4] = 8;
             });
         },
         {"boards[1].map[4]: 8 entries, expected 9"}},
        {"long row",
         [] { return with([](LevelText& l) { l.boards[0].columns[0] = 10; }); },
         {"boards[0].map[0]: 10 entries, expected 9"}},
        {"row not an array",
         [] { return with([](LevelText& l) { l.boards[0].layoutRowText[2] = "7"; }); },
         {"boards[0].layout[2]: expected an array, found an integer"}},
        {"word as text",
         [] { return with([](LevelText& l) { l.boards[0].mapRowText[0] = R"([1,1,1,"1",1,1,1,1,1])"; }); },
         {"boards[0].map[0][3]: expected an integer, found a string"}},
        {"fractional word",
         [] { return with([](LevelText& l) { l.boards[0].mapRowText[2] = "[1,1.5,1,1,1,1,1,1,1]"; }); },
         {"boards[0].map[2][1]: expected an integer, found a fractional number"}},
        {"word beyond 32 bits",
         [] { return with([](LevelText& l) { l.boards[0].map[0][0] = 4294967296LL; }); },
         {"boards[0].map[0][0]: 4294967296 is out of range -2147483648..4294967295"}},
        {"word below 32 bits",
         [] { return with([](LevelText& l) { l.boards[0].layout[1][0] = -2147483649LL; }); },
         {"boards[0].layout[1][0]: -2147483649 is out of range -2147483648..4294967295"}},
        {"huge word",
         [] {
             // The value is 2^64 - 1, which fits no signed 64-bit integer, so the row is supplied
             // as text. The message has to show it in full; a reader that forced it into a signed
             // type would see -1 and accept it. The row still has nine entries, so its length adds
             // no second error.
             return with([](LevelText& l) { l.boards[0].layoutRowText[9] = "[0,0,0,0,0,0,0,0,18446744073709551615]"; });
         },
         {"boards[0].layout[9][8]: 18446744073709551615 is out of range -2147483648..4294967295"}},
        {"gravity that is no side",
         [] { return with([](LevelText& l) { l.boards[0].map[3][3] = 1 | (3 << 20); }); },
         {"boards[0].map[3][3]: gravity 3 is not a side (1 up, 2 left, 4 down, 8 right)"}},
        {"ground shape out of range",
         [] { return with([](LevelText& l) { l.boards[0].map[0][8] = 1 | (9 << 24); }); },
         {"boards[0].map[0][8]: ground shape 9 is out of range 0..6"}},
        // Shape 6 (three by three) is the largest there is: it loads, the next value does not.
        {"largest ground shape", [] { return with([](LevelText& l) { l.boards[0].map[0][0] = 1 | (6 << 24); }); }, {}},
        {"ground shape just above the largest",
         [] { return with([](LevelText& l) { l.boards[0].map[0][0] = 1 | (7 << 24); }); },
         {"boards[0].map[0][0]: ground shape 7 is out of range 0..6"}},
        {"piece colour out of range",
         [] { return with([](LevelText& l) { l.boards[0].layout[5][6] = 9 << 8; }); },
         {"boards[0].layout[5][6]: colour 9 is out of range 0..6"}},
        {"targets not an array",
         [] { return with([](LevelText& l) { l.targets = "{}"; }); },
         {"targets: expected an array, found an object"}},
        {"target not an object",
         [] { return with([](LevelText& l) { l.targets = "[5]"; }); },
         {"targets[0]: expected an object, found an integer"}},
        {"target code as text",
         [] { return with([](LevelText& l) { l.targets = R"([{"target":"red","count":3}])"; }); },
         {"targets[0].target: expected an integer, found a string"}},
        {"target count too large",
         [] { return with([](LevelText& l) { l.targets = R"([{"target":11,"count":10000}])"; }); },
         {"targets[0].count: 10000 is out of range -2147483648..9999"}},
        {"two scores",
         [] { return with([](LevelText& l) { l.scores = "[1,2]"; }); },
         {"scores: 2 entries, expected 3"}},
        {"negative score",
         [] { return with([](LevelText& l) { l.scores = "[1,-5,9]"; }); },
         {"scores[1]: -5 is out of range 0..2147483647"}},
        {"score as text",
         [] { return with([](LevelText& l) { l.scores = R"([1,2,"3"])"; }); },
         {"scores[2]: expected an integer, found a string"}},
        {"negative moves",
         [] { return with([](LevelText& l) { l.movecount = "-1"; }); },
         {"movecount: -1 is out of range 0..9999"}},
        {"moves as boolean",
         [] { return with([](LevelText& l) { l.movecount = "true"; }); },
         {"movecount: expected an integer, found a boolean"}},
        {"negative time",
         [] { return with([](LevelText& l) { l.time = "-1"; }); },
         {"time: -1 seconds is out of range 1..3600 (0 or absent: the level counts moves)"}},
        {"time beyond an hour",
         [] { return with([](LevelText& l) { l.time = "3601"; }); },
         {"time: 3601 seconds is out of range 1..3600 (0 or absent: the level counts moves)"}},
        {"time as text",
         [] { return with([](LevelText& l) { l.time = "\"60s\""; }); },
         {"time: expected an integer, found a string"}},
        {"fractional time",
         [] { return with([](LevelText& l) { l.time = "1.5"; }); },
         {"time: expected an integer, found a fractional number"}},
        {"colour weight too large",
         [] { return with([](LevelText& l) { l.colors = "[1,100001]"; }); },
         {"colors[1]: 100001 is out of range -2147483648..100000"}},
        {"colours not an array",
         [] { return with([](LevelText& l) { l.colors = "\"rgb\""; }); },
         {"colors: expected an array, found a string"}},
        {"boards not an array",
         [] {
             std::string s = with([](LevelText& l) { l.boards.clear(); });
             // 11 is the length of "boards":[] with its quotes. The search relies on toJson
             // writing no space after the colon; if the text were not found, replace would throw
             // std::out_of_range.
             s.replace(s.find("\"boards\":[]"), 11, "\"boards\":{}");
             return s;
         },
         {"boards: expected an array, found an object"}},
        {"board not an object",
         [] {
             std::string s = with([](LevelText& l) { l.boards.clear(); });
             // The new value is an array whose single element is an empty array, so boards itself
             // has the right type and the error moves down to boards[0].
             s.replace(s.find("\"boards\":[]"), 11, "\"boards\":[[]]");
             return s;
         },
         {"boards[0]: expected an object, found an array"}},
        {"layout2 entry as text",
         [] { return with([](LevelText& l) { l.boards[0].layout2 = R"([1,"2",3])"; }); },
         {"boards[0].layout2[1]: expected an integer, found a string"}},
        {"link as text",
         [] { return with([](LevelText& l) { l.boards[0].link = "\"next\""; }); },
         {"boards[0].link: expected an integer, found a string"}},
        {"tutorials not an array",
         [] { return with([](LevelText& l) { l.tutorials = "7"; }); },
         {"tutorials: expected an array, found an integer"}},
        {"tutorial not an object",
         [] { return with([](LevelText& l) { l.tutorials = R"(["hi"])"; }); },
         {"tutorials[0]: expected an object, found a string"}},
        {"tutorial without num",
         [] { return with([](LevelText& l) { l.tutorials = R"([{"key":"a"}])"; }); },
         {"tutorials[0].num: missing"}},
        {"tutorial num too short",
         [] { return with([](LevelText& l) { l.tutorials = R"([{"num":[1]}])"; }); },
         {"tutorials[0].num: 1 entry, expected at least 2 (kind and text position)"}},
        {"tutorial text as number",
         [] { return with([](LevelText& l) { l.tutorials = R"([{"num":[0,1],"key":5}])"; }); },
         {"tutorials[0].key: expected a string, found an integer"}},
        {"tutorial hand as null",
         [] { return with([](LevelText& l) { l.tutorials = R"([{"num":[0,1]},{"num":[0,1],"hand_dir":null}])"; }); },
         {"tutorials[1].hand_dir: expected an integer, found null"}},
        {"NUL byte and garbage after the level",
         [] { return with([](LevelText&) {}) + std::string("\0garbage", 8); },
         {"not JSON: a NUL byte, and nothing may follow the end of the text (line 1, column " +
          std::to_string(with([](LevelText&) {}).size() + 1) + ")"}},
        {"NUL byte inside the level",
         [] { return std::string("{\"movecount\": 3\n") + '\0' + ", \"targets\": []}"; },
         {"not JSON: a NUL byte, and nothing may follow the end of the text (line 2, column 1)"}},
        {"misspelt top-level key",
         [] {
             std::string s = with([](LevelText&) {});
             // Only the key is replaced, 11 characters with its quotes, and its value stays. The
             // level then has no movecount, which is allowed, so the unknown key is the only
             // error.
             s.replace(s.find("\"movecount\""), 11, "\"movecont\"");
             return s;
         },
         {"movecont: unknown key \"movecont\" (did you mean \"movecount\"?)"}},
        {"unknown key far from any known one",
         [] { return with([](LevelText& l) { l.targets = R"([{"target":3,"count":10,"bonus":1}])"; }); },
         {"targets[0].bonus: unknown key \"bonus\""}},
        {"misspelt board key",
         [] { return with([](LevelText& l) { l.boards[0].link = "0,\"layuot2\":[]"; }); },
         {"boards[0].layuot2: unknown key \"layuot2\" (did you mean \"layout2\"?)"}},
        {"misspelt tutorial key",
         [] { return with([](LevelText& l) { l.tutorials = R"([{"num":[0,1],"handdir":2}])"; }); },
         {"tutorials[0].handdir: unknown key \"handdir\" (did you mean \"hand_dir\"?)"}},
        {"piece code that names no piece",
         [] { return with([](LevelText& l) { l.boards[0].layout[4][2] = 30; }); },
         {"boards[0].layout[4][2]: piece code 30 does not exist (0..29, or 255 for no piece)"}},
        {"highest piece code that names no piece",
         [] { return with([](LevelText& l) { l.boards[0].layout[0][0] = 254 | (2 << 8); }); },
         {"boards[0].layout[0][0]: piece code 254 does not exist (0..29, or 255 for no piece)"}},
        {"invalid UTF-8 in a text",
         [] { return std::string("{\"tutorials\":[{\"key\":\"\xC3\x28\"}]}"); },
         {"not JSON: Invalid encoding in string. (line 1, column 23)"}},
    };
    return cases;
}

}  // namespace

// A case without errors is a control: the file must load, with no error at all.
TEST(LevelMalformedTest, EachBrokenFileIsRefusedWithItsMessage) {
    for (const MalformedCase& c : malformedCases()) {
        // The text is a temporary that is gone after this statement, so the result must own
        // whatever the checks below read from it.
        const LevelParseResult result = parseLevelText(c.text());
        // EXPECT is used rather than ASSERT so that one wrong case does not hide those after it;
        // the name tells which one failed.
        EXPECT_EQ(result.isLoadable(), c.errors.empty()) << c.name;
        // Comparing whole vectors also catches an extra error, a missing one or a changed order,
        // which a search for one message would let pass.
        EXPECT_EQ(errorsOf(result), c.errors) << c.name;
    }
}

// Puts six faults into one level and expects six messages. They come in the order in which the
// reader reports them: scores, then the boards by index with map before layout, then tutorials.
// The order of the assignments below does not matter.
TEST(LevelMalformedTest, EveryProblemIsReportedNotOnlyTheFirst) {
    LevelText l;
    l.boards.resize(2);
    // Gravity 5 is 1 + 4, up and down together. Sides are single values, so a sum of two is
    // refused even though each part is valid.
    l.boards[0].map[1][1] = 1 | (5 << 20);
    // 7 is the first colour above the range 0..6; the shift by 8 puts it into the colour bits and
    // leaves the piece code at 0.
    l.boards[0].layout[2][2] = 7 << 8;
    // Row 9, column 8 is the last square of the 10 x 9 grid, so this also shows that the checks
    // run to the end of the second board.
    l.boards[1].map[9][8] = 1 | (7 << 24);
    l.scores = "[1,2]";
    // The two steps fail in different ways, a num that is too short and a key of the wrong type;
    // the error in the first must not keep the second from being checked.
    l.tutorials = R"([{"num":[0]},{"num":[0,1],"key":[]}])";
    const LevelParseResult result = parseLevelText(l.toJson());
    EXPECT_FALSE(result.isLoadable());
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would split it into several macro arguments.
    EXPECT_EQ(errorsOf(result), (std::vector<std::string>{
                                    "scores: 2 entries, expected 3",
                                    "boards[0].map[1][1]: gravity 5 is not a side (1 up, 2 left, 4 down, 8 right)",
                                    "boards[0].layout[2][2]: colour 7 is out of range 0..6",
                                    "boards[1].map[9][8]: ground shape 7 is out of range 0..6",
                                    "tutorials[0].num: 1 entry, expected at least 2 (kind and text position)",
                                    "tutorials[1].key: expected a string, found an array",
                                }));
}

TEST(LevelMalformedTest, BrokenFixtureFilesAndMissingFiles) {
    struct Case {
        const char* file;
        const char* error;
    };
    // Each fixture has one fault and so one message. These go through parseLevelFile, which has to
    // report the same kind of message for a file as parseLevelText does for a string.
    const Case cases[] = {
        {"not_json.txt", "not JSON: Invalid value. (line 2, column 1)"},
        {"short_row.txt", "boards[1].map[4]: 8 entries, expected 9"},
        {"missing_scores.txt", "scores: missing"},
    };
    for (const Case& c : cases) {
        const LevelParseResult result = parseLevelFile(fixture(c.file));
        EXPECT_FALSE(result.isLoadable()) << c.file;
        EXPECT_EQ(errorsOf(result), std::vector<std::string>{c.error}) << c.file;
    }
    const LevelParseResult missing = parseLevelFile(fixture("no_such_level.txt"));
    EXPECT_FALSE(missing.isLoadable());
    // The part after the colon is the system's own wording for a file that does not exist, so this
    // line depends on the platform.
    EXPECT_EQ(errorsOf(missing), std::vector<std::string>{"cannot open the file: No such file or directory"});
}

TEST(LevelMalformedTest, EveryTruncationAndByteFlipOfAGoodFileIsHandled) {
    // The level has a layout2 and a complete tutorial step, so the damage below also reaches the
    // optional keys. In the raw string the key holds two backslashes, a JSON escape, which lets a
    // cut fall in the middle of an escape.
    LevelText l;
    l.boards[0].layout2 = "[1,1,3]";
    l.tutorials = R"([{"num":[1,1,4,3,4,4],"key":"a\\nb","hand_cell":0,"hand_dir":3}])";
    const std::string good = l.toJson();
    // Without this check the loop below would prove nothing: if the full text were refused, its
    // prefixes would be refused for the same reason.
    ASSERT_TRUE(parseLevelText(good).isLoadable());
    // n stops one short of the full length, so every prefix lacks at least the final character.
    // That has to be the closing brace; with a line break after it, the longest prefix would still
    // be a whole level and would load.
    for (size_t n = 0; n < good.size(); ++n) {
        // The view has no terminator of its own: the byte behind it is the next character of good.
        // A reader that ran past the given length would therefore find the rest of the level
        // instead of an end.
        const LevelParseResult result = parseLevelText(std::string_view(good).substr(0, n));
        EXPECT_FALSE(result.isLoadable()) << "prefix of " << n << " bytes";
        EXPECT_FALSE(result.problems.empty());
    }
    // Deterministic byte changes: the reader answers with a level or with problems, never both
    // missing, and a refused file always says why.
    std::srand(2024);
    // Each round starts again from the good text, so damage does not pile up over the 2000 rounds.
    // The fixed seed repeats the same changes on each run with the same C library.
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        // The three positions may coincide, and the new character may equal the old one, so a text
        // can come out unchanged or still valid. The string has 20 characters, hence % 20, which
        // leaves out its terminating NUL.
        for (int k = 0; k < 3; ++k)
            text[static_cast<size_t>(std::rand()) % text.size()] = "0123456789-[]{},:\"e."[std::rand() % 20];
        const LevelParseResult result = parseLevelText(text);
        // A level that still loads is accepted without further checks, since a changed digit can
        // be just as valid. For a refused one, problems that are only warnings are not enough:
        // there must be an error, and the text is printed if there is none.
        if (!result.isLoadable()) {
            EXPECT_GT(countErrors(result.problems), 0) << text;
        }
    }
}
