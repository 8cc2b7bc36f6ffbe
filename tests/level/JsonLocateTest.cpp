// Finding the line and column of a problem's path in the level text: members, nested indices,
// strings with brackets and escaped quotes in the way, a missing key (its object is named), and
// text that is no JSON (nothing is read outside it).
#include <gtest/gtest.h>

#include <string>

#include "level/JsonLocate.h"
#include "level/LevelParser.h"

namespace {

const char* const kText =
    "{\n"
    "  \"key\": \"a ] tricky \\\" [ text\",\n"
    "  \"boards\": [\n"
    "    {\"map\": [[1, 2], [3,  4]], \"link\": 1},\n"
    "    {\"map\": [[5]]}\n"
    "  ],\n"
    "  \"scores\": [10, 20, 30]\n"
    "}\n";

TEST(JsonLocateTest, PathsPointAtTheirValues) {
    struct Case {
        const char* path;
        int line;
        int column;
    };
    const Case cases[] = {
        {"key", 2, 10},
        {"boards", 3, 13},
        {"boards[0]", 4, 5},
        {"boards[0].map", 4, 13},
        {"boards[0].map[1]", 4, 22},
        {"boards[0].map[1][1]", 4, 27},
        {"boards[0].link", 4, 40},
        {"boards[1].map[0][0]", 5, 15},
        {"scores[2]", 7, 22},
        // What does not exist points at the deepest part that does.
        {"boards[0].layout", 4, 5},
        {"boards[7]", 3, 13},
        {"scores[1].x", 7, 18},
    };
    for (const Case& c : cases) {
        const std::optional<size_t> offset = locateJsonPath(kText, c.path);
        ASSERT_TRUE(offset.has_value()) << c.path;
        const TextPlace place = placeOfOffset(kText, *offset);
        EXPECT_EQ(place.line, c.line) << c.path;
        EXPECT_EQ(place.column, c.column) << c.path;
    }
}

TEST(JsonLocateTest, NothingToFindGivesNoPlaceAndBrokenTextStaysInside) {
    EXPECT_FALSE(locateJsonPath(kText, "").has_value());
    EXPECT_FALSE(locateJsonPath("", "boards").has_value());
    EXPECT_FALSE(locateJsonPath("   ", "boards").has_value());
    // Cut-off text: the walk ends inside the text.
    const std::string cut = "{\"boards\": [{\"map\": [[1, 2";
    const std::optional<size_t> offset = locateJsonPath(cut, "boards[0].map[0][5]");
    ASSERT_TRUE(offset.has_value());
    EXPECT_LT(*offset, cut.size());
    const std::string unterminated = "{\"a\": \"never ends";
    ASSERT_TRUE(locateJsonPath(unterminated, "b").has_value());
}

TEST(JsonLocateTest, ReaderProblemsCarryTheirPlace) {
    const std::string text = "{\"movecont\": 3,\n \"targets\": [],\n \"scores\": [1, 2]}";
    const LevelParseResult result = parseLevelText(text);
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_EQ(result.problems[0].path, "movecont");
    EXPECT_EQ(result.problems[0].line, 1);
    EXPECT_EQ(result.problems[0].column, 14);
    EXPECT_EQ(result.problems[1].path, "scores");
    EXPECT_EQ(result.problems[1].line, 3);
    EXPECT_EQ(result.problems[1].column, 12);
}

}  // namespace
